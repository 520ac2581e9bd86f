/*
 * Lets the supervisor manage user groups, the users in them and the rights of each group in one
 * modal window. Three lists, tagged 1 to 3, show lines computed by CalculerLignesAdministration;
 * selecting a line in one makes it the current line, empties the other two and redisplays the
 * rights panel. Changes go through the Sync methods or a TDesactivation guard, which disable the
 * window while the base is written; the lines are then recomputed, usually through a
 * SelectionnerLigne method. Much of the code reads the current record of the users and groups
 * tables, so LireLigne or a search by ident has to come before it.
 */
#include "screens/server/EcnAdmin.h"

#include <algorithm>
#include <cstring>

#include "database/xi/Xi.h"
#include "foundation/text/ChaineUnicode.h"
#include "platform/AffichageMessage.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/dialogs/VclDlgs.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "users/AdministrationUtilisateurs.h"
#include "users/Codage.h"
#include "users/MotDePasse.h"
#include "users/NetUser.h"
#include "users/Utilisateur.h"
#include "users/UtilisateursParDefaut.h"
#include "users/admin/RecuperationUtilisateurs.h"

namespace korvale {

// Set by OuvrirAdministrationUtilisateurs before the window is shown and put back to null by the
// destructor, so it is null when no window exists.
TFicheAdministrationUtilisateurs* FicheAdministrationUtilisateurs = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAdministrationUtilisateurs);

namespace {

// A translation key's text, Windows-1252 (the French text built in as the fallback).
std::string Texte(const std::string& cle, const std::string& defaut) {
  // The dialog text is converted to the base's encoding because callers join it to names read from
  // records, which are in that encoding; the joined string is converted or displayed as a whole.
  return TexteEcranVersBase(DialogsTexte(cle, defaut));
}

void Message(const std::string& texte) { AfficherMessage(true, texte, "", kmInformation, bmOk); }
// The mask 1 | 2 picks the buttons offered. An answer other than reponseOui counts as a refusal,
// so the callers simply return on false.
bool Question(const std::string& texte) {
  return AfficherMessage(true, texte, "", kmConfirmation, 1 | 2) == reponseOui;
}

constexpr TColor CouleurLigneGroupe = static_cast<TColor>(0xE1E1E1);
// A TColor keeps blue, green and red from its high byte to its low one: 0x008000 is green and
// 0x0000FF is red.
constexpr TColor CouleurFantomeCible = static_cast<TColor>(0x008000);
constexpr TColor CouleurFantomeHors = static_cast<TColor>(0x0000FF);
// A right's button takes its row's width past its level's indent: every button of a box ends at
// the same right edge, whatever its level.
constexpr int32_t HauteurBouton = 20, LargeurSecond = 20;

// Entry i belongs to the list of tag i + 1. The suffix is part of control names and of handler
// names (ListeGroupesModif, GererSelectionListeGroupesModif), so a change here has to be made in
// the lookups and in GestionnairesAdmin too.
const char* const NomsListesAdmin[3] = {"Modif", "Consult", "AutreAcces"};

// Puts the whole form together as data: a fixed frame, three group lists made by a loop, then the
// rights boxes taken from the rights tables. A parent is added before the controls that name it.
TDescriptionFiche ConstruireDescription() {
  TDescriptionFiche d = {
      {"FicheAdministrationUtilisateurs", "TForm", "", Bornes(0, 0, 796, 588),
       {"EcnAdminAdministrationUtilisateurs", "Administration des utilisateurs de Korvale"}, {8, 0, "Arial"}, clNone,
       0, {{"BorderStyle", "bsDialog"}, {"BorderIcons", "biSystemMenu"}, {"Position", "poOwnerFormCenter"}}},
      {"PanelAdministrationUtilisateurs", "TLumPanel", "", Aligner(alClient)},
      {"PanelBoutons", "TLumPanel", "PanelAdministrationUtilisateurs", Aligner(alBottom, 41)},
      {"BtnFermer", "TButton", "PanelBoutons", BoutonBarre(), {"EcnAdminFermer", "Fermer"}, {}, clNone, 0,
       {{"ModalResult", "mrCancel"}}},
      {"BtnRecupere", "TButton", "PanelBoutons", EmpilerLigne(8, 8).Taille(160, 25),
       {"EcnAdminRecuperer", "Récupérer des utilisateurs..."}, {}, clNone, 0, {}, {{"OnClick", "BtnRecupereClick"}}},
      // The body, a row inside a 10-pixel margin (the main panel's bevel is 1 of it): the group
      // lists on the left, as wide as the first group's title, then the rights panel 10 pixels after.
      {"PanelCorps", "TLumPanel", "PanelAdministrationUtilisateurs", Aligner(alClient), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"PanelGroupes", "TLumPanel", "PanelCorps", EmpilerLigne(9, 9).Taille(0, TPlacement::Reste).EcartApres(10), {}, {},
       clNone, 0, {{"BevelOuter", "bvNone"}}},
  };
  const char* cles[3] = {"EcnAdminGroupesEnModification", "EcnAdminGroupesEnConsultation", "EcnAdminGroupesAutreAcces"};
  const char* titres[3] = {"Groupes en modification", "Groupes en consultation", "Autres accès"};
  for (int i = 0; i < 3; ++i) {
    const std::string n = NomsListesAdmin[i];
    const std::string liste = "ListeGroupes" + n;
    // Half the height for the lists in modification, as wide as their title (its caption, then the
    // button); the other half, as wide, shared by those in consultation and the other accesses;
    // 10 pixels apart.
    if (i == 0) {
      d.push_back({"PanelGroupes" + n, "TLumPanel", "PanelGroupes", Empiler().Taille(0, TPlacement::Reste).EcartApres(10)});
    } else {
      // The shared lower panel is added once, on the pass for the second list, because the second
      // and third group panels both name it as their parent. Its width follows the first group's
      // panel.
      if (i == 1)
        d.push_back({"PanelGroupesBas", "TLumPanel", "PanelGroupes",
                     Empiler().Taille(0, TPlacement::Reste).LargeurDe("PanelGroupesModif"), {}, {}, clNone, 0,
                     {{"BevelOuter", "bvNone"}}});
      d.push_back({"PanelGroupes" + n, "TLumPanel", "PanelGroupesBas",
                   Empiler().Taille(TPlacement::Reste, TPlacement::Reste).EcartApres(i == 1 ? 10 : 0)});
    }
    // The title, a row: its caption (taking what is left in the groups below the first), then the
    // button.
    const int32_t largeur = i == 0 ? 0 : TPlacement::Reste;
    d.push_back({"PanelTitre" + n, "TLumPanel", "PanelGroupes" + n, Empiler().Taille(largeur, 25), {}, {}, clWhite});
    d.push_back({"LibelleTitre" + n, "TLabel", "PanelTitre" + n, EmpilerLigne(1).Taille(largeur, 0).Centrer(),
                 {cles[i], std::string(" ") + titres[i]}, {11, fsBold, "Arial"}});
    // The tag i + 1 tells BtnCreerGroupesClick which list the new group is meant for: 1
    // modification, 2 consultation, 3 other accesses.
    d.push_back({"BtnGroupes" + n, "TLumSpeedButton", "PanelTitre" + n, EmpilerLigne().Taille(115, TPlacement::Reste).EcartApres(1),
                 {"EcnAdminCreerUnGroupe", "Créer un groupe"}, {9, fsBold, "Arial"}, clNone, i + 1, {{"Flat", "True"}},
                 {{"OnClick", "BtnCreerGroupesClick"}}});
    // The list fills its group under the title.
    const TPlacement place = Empiler().Taille(TPlacement::Reste, TPlacement::Reste);
    d.push_back({"PanelListe" + n, "TLumPanel", "PanelGroupes" + n, i == 0 ? place.LargeurDe("PanelTitreModif") : place});
    // The selection handler's name is made from the list's own name, so each list reaches its own
    // method; the other events are shared and find their list through the sender.
    d.push_back({liste, "TLumStringList", "PanelListe" + n, place, {}, {}, clNone, i + 1,
                 {{"FixedCols", "0"}, {"FixedRows", "1"}, {"DefaultRowHeight", "16"}, {"ScrollBars", "ssVertical"},
                  {"LumOptions", "AvecSuppression,AvecModification"}, {"ShowLumHint", "True"},
                  {"SuppressionDirecte", "True"}},
                 {{"SurSelection", "GererSelection" + liste},
                  {"OnMouseUp", "ListeGroupesMouseUp"},
                  {"SurSuppression", "ListeGroupesSurSuppression"},
                  {"SurAccederInfoFantome", "ListeGroupesSurAccederInfoFantome"},
                  {"SurAccederCouleursFantome", "ListeGroupesSurAccederCouleursFantome"},
                  {"SurContinuerEdition", "ListeGroupesSurContinuerEdition"}}});
  }
  d.push_back({"PanelAutorisations", "TLumPanel", "PanelCorps",
               EmpilerLigne(0, 9).Taille(TPlacement::Reste, TPlacement::Reste).EcartApres(9), {}, {}, clNone, 0,
               {{"BevelOuter", "bvNone"}}});
  d.push_back({"PanelTitreAutorisations", "TLumPanel", "PanelAutorisations", Aligner(alTop, 25), {}, {13, fsBold, "Arial"},
               clWhite});
  // The two information lines under the title, then the categories (as wide as their column) and
  // the box of the category shown, 5 pixels apart.
  d.push_back({"PanelInformations", "TLumPanel", "PanelAutorisations", Aligner(alTop, 40), {}, {}, clNone, 0,
               {{"BevelOuter", "bvNone"}}});
  d.push_back({"LabelInformations1", "TLabel", "PanelInformations", Empiler(3, 2).Taille(TPlacement::Reste, 16),
               {"EcnAdminInfos1GroupeEnModif", "Cliquez sur un droit pour l'accorder ou le retirer au groupe."}});
  d.push_back({"LabelInformations2", "TLabel", "PanelInformations", Empiler(0, 2).Taille(TPlacement::Reste, 16)});
  // Under them a row: the categories as wide as their column (hidden when there is one) and the
  // box of the category shown.
  d.push_back({"LigneAutorisations", "TLumPanel", "PanelAutorisations", Aligner(alClient), {}, {}, clNone, 0,
               {{"BevelOuter", "bvNone"}}});
  d.push_back({"ListeCategories", "TLumStringList", "LigneAutorisations", EmpilerLigne().Taille(0, TPlacement::Reste).EcartApres(5),
               {}, {}, clNone, 0,
               {{"FixedCols", "0"}, {"FixedRows", "1"}, {"DefaultRowHeight", "16"}, {"ScrollBars", "ssVertical"}},
               {{"SurSelection", "ListeCategoriesSurSelection"}, {"OnMouseUp", "ListeGroupesMouseUp"}}});
  d.push_back({"PanelAccueilGroupBox", "TLumPanel", "LigneAutorisations", EmpilerLigne().Taille(TPlacement::Reste, TPlacement::Reste)});
  // This hidden box is a parking place: the rights boxes are created in it, and AfficherCategorie
  // moves the chosen one to PanelAccueilGroupBox and the rest back here.
  d.push_back({"ScrollBoxAutorisations", "TScrollBox", "PanelAutorisations", Bornes(2, 60, 300, 300), {}, {}, clNone,
               0, {{"Visible", "False"}}});
  // The rights boxes and their buttons, from the rights table.
  const auto& boites = DonnerBoitesDroits();
  const auto& boutons = DonnerBoutonsDroits();
  for (size_t c = 0; c < boites.size(); ++c) {
    const TBoiteDroits& b = boites[c];
    // The position in DonnerBoitesDroits is the category number used by AfficherCategorie and
    // compared with the Boite field of the rights.
    d.push_back({b.Nom, "TGroupBox", "ScrollBoxAutorisations", Aligner(alClient), {b.CleLibelle, b.Libelle},
                 {8, fsBold, "Arial"}, clNone, static_cast<intptr_t>(c), {{"Visible", "False"}}});
    // One row per right under the caption, indented by its level; the row of a hidden right
    // takes no room. The second button stands over the first one's box.
    bool premiere = true;
    for (size_t i = 0; i < boutons.size(); ++i) {
      const TBoutonDroit& r = boutons[i];
      // The buttons table holds the rights of all the boxes, so each box goes through it whole and
      // keeps its own. The tag still counts over the whole table: the third right of the table
      // gets tag 3 even if it is the first of its box.
      if (r.Boite != c) continue;
      // The rows stand 2 pixels inside the box's frame.
      const int32_t gauche = 16 * r.Niveau;
      const intptr_t tag = static_cast<intptr_t>(i + 1);
      const std::string ligne = std::string("Ligne") + r.Nom;
      // The first row starts 20 pixels down to clear the box's caption; the following ones are
      // stacked directly under it.
      d.push_back({ligne, "TPanel", b.Nom, Empiler(premiere ? 20 : 0, 2).Taille(TPlacement::Reste, HauteurBouton), {}, {},
                   clNone, 0, {{"BevelOuter", "bvNone"}}});
      premiere = false;
      // A group index of its own together with AllowAllUp makes each button an independent on/off
      // switch: pressing one releases no other, and it can itself be released.
      d.push_back({r.Nom, "TLumSpeedButton", ligne, EmpilerLigne(gauche).Taille(TPlacement::Reste, HauteurBouton).EcartApres(4),
                   {r.CleLibelle, " " + r.Libelle}, {8, 0, "Arial"}, clNone, tag,
                   {{"Flat", "True"}, {"GroupIndex", std::to_string(i + 1)}, {"AllowAllUp", "True"}},
                   {{"OnClick", "SBDroitClick"}}});
      // The second button shares the tag of the first and differs by the suffix 2 in its name. The
      // constructor finds it by that suffix, and SBDroitClick tells the two apart by comparing
      // pointers.
      d.push_back({r.Nom + "2", "TLumSpeedButton", ligne, Bornes(gauche, 0, LargeurSecond, HauteurBouton),
                   {"", "\xE2\x9C\x93"}, {8, fsBold, "Arial"}, clNone, tag,
                   {{"Flat", "True"}, {"Enabled", "False"}, {"Visible", "False"}}, {{"OnClick", "SBDroitClick"}}});
    }
    // The week counts exist in this box alone. They are found later by these literal names in the
    // constructor, whatever box is displayed.
    if (std::string(b.Nom) == "GBAbsenceConsult") {
      const char* noms[2] = {"SESemainePrecedente", "SESemaineSuivante"};
      const char* barres[2] = {"UpDownAvant", "UpDownApres"};
      const char* cles2[2] = {"EcnAdminSemainePrecedenteConsult", "EcnAdminSemaineSuivanteConsult"};
      const char* textes[2] = {"Semaines avant la semaine courante", "Semaines après la semaine courante"};
      const char* gestionnaires[2] = {"UpDownAvantClick", "UpDownApresClick"};
      // Under the rights, a row per count: its label, its value and the bar that changes it.
      for (int k = 0; k < 2; ++k) {
        const std::string ligne = std::string("Ligne") + noms[k];
        d.push_back({ligne, "TPanel", b.Nom, Empiler(k == 0 ? 8 : 5, 2), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}});
        d.push_back({std::string("Lbl") + noms[k], "TLabel", ligne, EmpilerLigne(18, 3).Taille(230, 15), {cles2[k], textes[k]},
                     {8, 0, "Arial"}});
        d.push_back({noms[k], "TLumPanel", ligne, EmpilerLigne(5).Taille(36, 21), {"", "0"}, {8, 0, "Arial"}, clWhite});
        // The bar is created without limits; the constructor sets its range and AfficherSemaines
        // its position.
        d.push_back({barres[k], "TScrollBar", ligne, EmpilerLigne(1).Taille(16, 21), {}, {}, clNone, 0, {{"Kind", "sbVertical"}},
                     {{"OnChange", gestionnaires[k]}}});
      }
    }
  }
  return d;
}

// The description is built at the first call and kept, so the rights tables are read then and not
// while the program's static objects are being set up. The constructor and the registration share
// the same object.
const TDescriptionFiche& DescriptionAdmin() {
  static const TDescriptionFiche d = ConstruireDescription();
  return d;
}

using F = TFicheAdministrationUtilisateurs;
// The keys have to equal the event texts written in ConstruireDescription, including those put
// together from a list's name.
const TGestionnairesFiche GestionnairesAdmin = {
    {"GererSelectionListeGroupesModif", &F::GererSelectionListeGroupesModif},
    {"GererSelectionListeGroupesConsult", &F::GererSelectionListeGroupesConsult},
    {"GererSelectionListeGroupesAutreAcces", &F::GererSelectionListeGroupesAutreAcces},
    {"ListeGroupesMouseUp", &F::ListeGroupesMouseUp},
    {"ListeGroupesSurSuppression", &F::ListeGroupesSurSuppression},
    {"ListeGroupesSurAccederInfoFantome", &F::ListeGroupesSurAccederInfoFantome},
    {"ListeGroupesSurAccederCouleursFantome", &F::ListeGroupesSurAccederCouleursFantome},
    {"ListeGroupesSurContinuerEdition", &F::ListeGroupesSurContinuerEdition},
    {"ListeCategoriesSurSelection", &F::ListeCategoriesSurSelection},
    {"BtnCreerGroupesClick", &F::BtnCreerGroupesClick},
    {"BtnRecupereClick", &F::BtnRecupereClick},
    {"SBDroitClick", &F::SBDroitClick},
    {"UpDownAvantClick", &F::UpDownAvantClick},
    {"UpDownApresClick", &F::UpDownApresClick},
};

TTablesUtilisateurs& T() { return DonnerTablesUtilisateurs(); }

// The decoded password of a user record is the default one (or none was ever set).
bool AMotDePasseParDefaut(const TypeUtilisateur& u) {
  TMotDePasse mdp;
  mdp.AffecterOctetsCodes(u.MotDePasse, LongueurMotDePasseStocke - 1);
  const std::string codee = mdp.DonnerValeurCodee();
  return codee.empty() || TCustomCodage::EstMotDePasseParDefaut(codee);
}

// Check-box glyphs of the right buttons, 13-pixel boxes in 15-pixel cells on a transparent olive
// ground: `etats` gives each glyph of the strip (checked or not, greyed or not). The ground rims
// each box: a button takes a greyed glyph's transparent colour from its bottom-left pixel, which
// must be ground, not the box's frame (the box would vanish with it).
TBitmap GlyphesCases(const std::vector<std::pair<bool, bool>>& etats) {
  // Two states give a strip of 30 by 15 pixels, four give 60 by 15. In cell 1 the box starts at x
  // = 16 and covers 16 to 28, which leaves a column of ground at 15 and another at 29.
  constexpr int32_t cellule = 15, cote = 13;
  TBitmap b(cellule * static_cast<int32_t>(etats.size()), cellule);
  TCanvas& c = b.Canvas();
  c.Brush.Color = clOlive;
  c.FillRect(Rect(0, 0, cellule * static_cast<int32_t>(etats.size()), cellule));
  for (size_t i = 0; i < etats.size(); ++i) {
    const auto [coche, grise] = etats[i];
    const int32_t x = static_cast<int32_t>(i) * cellule + 1, y = 1;
    c.Pen.Color = grise ? clGray : clBlack;
    c.Brush.Color = grise ? clBtnFace : clWhite;
    c.Rectangle(x, y, x + cote, y + cote);
    // An unchecked box is complete at this point; what follows draws the tick.
    if (!coche) continue;
    c.Pen.Color = grise ? clGray : static_cast<TColor>(0x008000);
    c.Pen.Width = 2;
    c.Polyline({{x + 3, y + 6}, {x + 5, y + 9}, {x + 10, y + 3}});
    // The width goes back to 1 because the next box's frame is drawn with the same pen.
    c.Pen.Width = 1;
  }
  b.TransparentColor = clOlive;
  return b;
}

// The window is disabled for the time of a users-base operation and enabled again on every way
// out, an exception included.
class TDesactivation {
 public:
  // The guard does not remember the earlier state: its end always enables the control. Two guards
  // on the same control must therefore not be nested, or the end of the inner one would enable the
  // window while the outer operation is still running.
  explicit TDesactivation(TControl& c) : c_(c) { c_.SetEnabled(false); }
  ~TDesactivation() { c_.SetEnabled(true); }
  TDesactivation(const TDesactivation&) = delete;
  TDesactivation& operator=(const TDesactivation&) = delete;

 private:
  TControl& c_;
};

// Escape ends an in-place entry, not the window: the close button leaves its Cancel role meanwhile.
class TSaisieSansAnnulation {
 public:
  // A null button is accepted, and then neither end of the guard does anything.
  explicit TSaisieSansAnnulation(TButton* b) : b_(b) {
    if (b_) b_->Cancel = false;
  }
  ~TSaisieSansAnnulation() {
    if (b_) b_->Cancel = true;
  }
  TSaisieSansAnnulation(const TSaisieSansAnnulation&) = delete;
  TSaisieSansAnnulation& operator=(const TSaisieSansAnnulation&) = delete;

 private:
  TButton* b_;
};

}  // namespace

// --- Display managers -------------------------------------------------------------------------

TGestionAffichageAdministration::TGestionAffichageAdministration(const TLignesListe& lignes)
    : TGestionAffichageEnMemoire({"ColCode", "ColNom", "ColMdp"}), lignes_(lignes) {}

// The count is a copy taken from the lines, so it has to be refreshed after each recomputation and
// before the list is redrawn; RafraichirListesGroupes does both in that order.
void TGestionAffichageAdministration::CompterLignes() { NombreLignes = static_cast<int32_t>(lignes_.Lignes.size()); }

// Positions start at 1. The text stays empty for a position without a line, for a record that
// cannot be copied and for a column without text: a group fills ColNom alone, a user ColCode and
// ColNom. ColMdp never gets a text here.
void TGestionAffichageAdministration::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position,
                                                                  std::string& texte) {
  texte.clear();
  const TLigneAdministration* l = lignes_.DonnerLigne(position);
  if (!l) return;
  if (l->EstUtilisateur) {
    TypeUtilisateur u;
    if (!CopierArticleXi(T().Utilisateurs, l->Element, &u)) return;
    if (nom == "ColCode") texte = u.Code.Lire();
    else if (nom == "ColNom") texte = u.Nom.Lire();
  } else if (nom == "ColNom") {
    TypeGroupeUtilisateurs g;
    if (CopierArticleXi(T().Groupes, l->Element, &g)) texte = g.Nom.Lire();
  }
}

// True for a user whose password is set and differs from the default one. A group, a missing line
// or an unreadable record gives false.
bool TGestionAffichageAdministration::EstCelluleRenseignee(const std::string&, uint32_t position) {
  const TLigneAdministration* l = lignes_.DonnerLigne(position);
  TypeUtilisateur u;
  return l && l->EstUtilisateur && CopierArticleXi(T().Utilisateurs, l->Element, &u) && !AMotDePasseParDefaut(u);
}

// Positions start at 1: position 1 reads Categories[0], while 0 or a position past the end gives
// an empty text.
void TGestionAffichageCategories::DonnerTexteCelluleAPosition(const std::string&, uint32_t position, std::string& texte) {
  texte = position >= 1 && position <= Categories.size() ? DonnerNomCategorieDroits(Categories[position - 1]) : "";
}

// --- The window -------------------------------------------------------------------------------

TFicheAdministrationUtilisateurs::TFicheAdministrationUtilisateurs(TComponent* AOwner) : TForm(AOwner) {
  // The controls have to be built before anything is looked up, and the lines computed before the
  // display managers and columns are attached to them. The subscriptions come last, when the
  // window can already be refreshed.
  ConstruireFiche(*this, DescriptionAdmin(), GestionnairesAdmin);
  ListeGroupesModif = &ControleFiche<TLumStringList>(*this, "ListeGroupesModif");
  ListeGroupesConsult = &ControleFiche<TLumStringList>(*this, "ListeGroupesConsult");
  ListeGroupesAutreAcces = &ControleFiche<TLumStringList>(*this, "ListeGroupesAutreAcces");
  ListeCategories = &ControleFiche<TLumStringList>(*this, "ListeCategories");
  PanelAutorisations = &ControleFiche<TLumPanel>(*this, "PanelAutorisations");
  PanelTitreAutorisations = &ControleFiche<TLumPanel>(*this, "PanelTitreAutorisations");
  PanelAccueilGroupBox = &ControleFiche<TLumPanel>(*this, "PanelAccueilGroupBox");
  BtnFermer = &ControleFiche<TButton>(*this, "BtnFermer");
  scrollBox_ = &ControleFiche<TScrollBox>(*this, "ScrollBoxAutorisations");
  // These vectors follow the order of the rights tables: a category is an index into boites_, and
  // a button's tag minus 1 is an index into boutons_ and seconds_.
  for (const TBoiteDroits& b : DonnerBoitesDroits()) boites_.push_back(&ControleFiche<TWinControl>(*this, b.Nom));
  for (const TBoutonDroit& b : DonnerBoutonsDroits()) {
    boutons_.push_back(&ControleFiche<TLumSpeedButton>(*this, b.Nom));
    seconds_.push_back(&ControleFiche<TLumSpeedButton>(*this, b.Nom + "2"));
  }
  // Main buttons: unchecked, greyed, checked (pressed), checked; second buttons: a granted right
  // that cannot be changed.
  const TBitmap cases = GlyphesCases({{false, false}, {false, true}, {true, false}, {true, false}});
  const TBitmap accordes = GlyphesCases({{true, true}, {true, true}});
  for (size_t i = 0; i < boutons_.size(); ++i) {
    boutons_[i]->SetGlyph(cases);
    boutons_[i]->SetNumGlyphs(4);
    boutons_[i]->SetGlyphAlign(baLeft);
    boutons_[i]->SetCaptionAlign(baLeft);
    boutons_[i]->SetCaptionAlignment(taLeftJustify);
    boutons_[i]->SetSpacing(4);
    seconds_[i]->SetGlyph(accordes);
    seconds_[i]->SetNumGlyphs(2);
  }
  semaineAvant_ = &ControleFiche<TLumPanel>(*this, "SESemainePrecedente");
  semaineApres_ = &ControleFiche<TLumPanel>(*this, "SESemaineSuivante");
  upDownAvant_ = &ControleFiche<TScrollBar>(*this, "UpDownAvant");
  upDownApres_ = &ControleFiche<TScrollBar>(*this, "UpDownApres");
  // Up is more: the bar's positions run downwards, so the count is read reversed.
  upDownAvant_->SetParams(NombreSemainesMaximum, 0, NombreSemainesMaximum);
  upDownApres_->SetParams(NombreSemainesMaximum, 0, NombreSemainesMaximum);

  TColonneTexte categorie{"1", 100, "", "Catégories"};
  TOptionsColonnesTexte optionsCategories;
  optionsCategories.PreparerTitre = [](TCanvas& c) { c.Font.Style = fsBold; };
  DeclarerColonnesTexte(*ListeCategories, categories_, {categorie}, optionsCategories);

  RemplirListesGroupesUtilisateurs();
  for (int32_t tag = 1; tag <= 3; ++tag) {
    // The manager is tied to the tag's own set of lines. Later recomputations assign into lignes_,
    // and the manager has to see the new content without being declared again.
    gestions_[tag - 1] = std::make_unique<TGestionAffichageAdministration>(lignes_.DeListe(tag));
    DeclarerColonnes(*Liste(tag), *gestions_[tag - 1]);
  }
  // Each call ends in GererSelection, so the current line, the categories and the rights panel are
  // set up here as well.
  for (int32_t tag : {1, 2, 3}) RafraichirListesGroupes(Liste(tag), false);
  Disposer();
  dernierTypeListe_ = 1;
  // A change made elsewhere (a client's administration, a restore) refreshes the shown window on a
  // later turn of the loop; the window's own changes run while it is disabled and refresh it
  // themselves.
  auto changement = [this] {
    // Nothing is queued while the window is hidden or disabled, nor while a refresh is already
    // waiting: ten changes in a row lead to one refresh.
    if (!Visible() || !Enabled() || actualisationPrevue_) return;
    actualisationPrevue_ = true;
    Application().PostToComponent(this, [this] {
      // The flag is lowered before the refresh, so that a change arriving from then on can queue
      // another one.
      actualisationPrevue_ = false;
      ActualiserFenetre();
    });
  };
  jetons_[0] = AbonnerChangementsUtilisateurs([changement](TypeGenreModif, uint32_t, TypePointeurUtilisateur) { changement(); });
  jetons_[1] = AbonnerChangementsGroupesUtilisateurs(
      [changement](TypeGenreModif, uint32_t, TypePointeurGroupeUtilisateurs) { changement(); });
  jetons_[2] = AbonnerChangementsAffectationsUtilisateurs(
      [changement](TypeGenreModif, uint32_t, TypePointeurAffectationUtilisateur) { changement(); });
}

TFicheAdministrationUtilisateurs::~TFicheAdministrationUtilisateurs() {
  // The callbacks hold this, so they have to be removed before the object goes. The global pointer
  // is cleared only if it still designates this window.
  DesabonnerChangementsUtilisateurs(jetons_[0]);
  DesabonnerChangementsGroupesUtilisateurs(jetons_[1]);
  DesabonnerChangementsAffectationsUtilisateurs(jetons_[2]);
  if (FicheAdministrationUtilisateurs == this) FicheAdministrationUtilisateurs = nullptr;
}

// The inverse of Tag. A tag outside 1 to 3 gives null, which callers have to rule out before using
// the result.
TLumStringList* TFicheAdministrationUtilisateurs::Liste(int32_t tag) const {
  switch (tag) {
    case 1: return ListeGroupesModif;
    case 2: return ListeGroupesConsult;
    case 3: return ListeGroupesAutreAcces;
    default: return nullptr;
  }
}

// Gives 0 for a list that is not one of the three, the categories list included. Callers that use
// Tag(...) - 1 as an index therefore need one of the three lists.
int32_t TFicheAdministrationUtilisateurs::Tag(const TLumCustomAbstractList* liste) const {
  for (int32_t t = 1; t <= 3; ++t)
    if (Liste(t) == liste) return t;
  return 0;
}

void TFicheAdministrationUtilisateurs::DeclarerColonnes(TLumStringList& liste, TGestionAffichageAdministration& gestion) {
  // The old columns are dropped first so that declaring again does not add to them.
  liste.SupprimerColonnes();
  std::vector<TColonneTexte> colonnes = {
      {"ColCode", 42, "EcnAdminCode", "Code"},
      {"ColNom", 145, "EcnAdminNom", "Nom"},
      {"ColMdp", 55, "EcnAdminMotDePasseAbrege", "Mdp"},
  };
  // The password column is declared but hidden; its name is still known to EditerCellule.
  colonnes[2].Masquee = true;
  TOptionsColonnesTexte options;
  options.Marge = 2;
  options.PreparerTitre = [](TCanvas& c) { c.Font.Style = fsBold; };
  // The cell painter keeps this pointer for as long as the columns live, so the object returned by
  // DeListe has to stay at the same address when lignes_ is refilled.
  const TLignesListe* lignes = &lignes_.DeListe(Tag(&liste));
  options.PreparerCellule = [lignes](TCanvas& c, const std::string& colonne, uint32_t position) {
    const TLigneAdministration* l = lignes->DonnerLigne(position);
    if (!l) return;
    c.Font.Name = "Arial";
    c.Font.Color = clBlack;
    // Group lines get a grey ground and a bold name; user lines are in italics except in the
    // password column.
    if (!l->EstUtilisateur) {
      c.Brush.Color = CouleurLigneGroupe;
      c.Font.Style = colonne == "ColNom" ? fsBold : 0;
    } else {
      c.Font.Style = colonne == "ColMdp" ? 0 : fsItalic;
    }
  };
  options.Editeur = [this](TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
    EditerCellule(l, col, row, touche, continuer);
  };
  DeclarerColonnesTexte(liste, gestion, colonnes, options);
}

// --- Sync wrappers ----------------------------------------------------------------------------

bool TFicheAdministrationUtilisateurs::SyncCreerUtilisateur(const std::string& code) {
  // Besides blocking input, the disabled state makes the window's own change callback ignore this
  // write, so the caller has to recompute and redraw afterwards.
  TDesactivation d(*this);
  return CreerUtilisateur(code);
}
bool TFicheAdministrationUtilisateurs::SyncModifierUtilisateurCourant(const TypeUtilisateur& u) {
  TDesactivation d(*this);
  return ModifierUtilisateurAdministre(u);
}
bool TFicheAdministrationUtilisateurs::SyncSupprimerUtilisateurCourant() {
  TDesactivation d(*this);
  // Deletes whichever user is the current record, so callers have to be placed on the right one
  // just before. SyncSupprimerGroupeUtilisateursCourant works the same way for groups.
  return SupprimerUtilisateurAdministre(DonnerUtilisateurCourant().Ident);
}
bool TFicheAdministrationUtilisateurs::SyncCreerGroupeUtilisateurs(const std::string& nom) {
  TDesactivation d(*this);
  return CreerGroupe(nom);
}
bool TFicheAdministrationUtilisateurs::SyncModifierGroupeUtilisateursCourant(const TypeGroupeUtilisateurs& g) {
  TDesactivation d(*this);
  return ModifierGroupeAdministre(g);
}
bool TFicheAdministrationUtilisateurs::SyncSupprimerGroupeUtilisateursCourant() {
  TDesactivation d(*this);
  return SupprimerGroupeAdministre(DonnerGroupeCourant().Ident);
}
bool TFicheAdministrationUtilisateurs::SyncAffecterUtilisateurAuProfilUtilPourPrfSrv(uint32_t u, uint32_t g) {
  // The assignment is always made for the profile named NomProfilParDefaut; the parameters are the
  // user's ident, then the group's.
  TDesactivation d(*this);
  return AffecterUtilisateur(u, g, DonnerIdentProfilRadirir(NomProfilParDefaut));
}

// --- Lines, selection, refresh ----------------------------------------------------------------

void TFicheAdministrationUtilisateurs::RemplirListesGroupesUtilisateurs() { lignes_ = CalculerLignesAdministration(); }

// Makes the line's group the current record and, for a user line, the user too, so that
// DonnerGroupeCourant and DonnerUtilisateurCourant answer for this line. A missing table or an
// unreadable record gives false, and the current records must then not be used. It moves the
// positions of the tables; callers that have to keep them put a TGardePositionXi around it.
bool TFicheAdministrationUtilisateurs::LireLigne(const TLigneAdministration& l) {
  if (!T().Groupes || !LireArticleXi(T().Groupes, l.Groupe)) return false;
  return !l.EstUtilisateur || (T().Utilisateurs && LireArticleXi(T().Utilisateurs, l.Element));
}

// With `toutes` the three lists are recounted and redrawn. A non-null `liste` is redrawn and then
// goes through GererSelection, which updates the current line and the rights. A null `liste`
// leaves the selection handling out, as ActualiserFenetre needs. The lines themselves are not
// recomputed here.
void TFicheAdministrationUtilisateurs::RafraichirListesGroupes(TLumStringList* liste, bool toutes) {
  if (toutes)
    for (int32_t t = 1; t <= 3; ++t) {
      gestions_[t - 1]->CompterLignes();
      ActualiserLignesTexte(*Liste(t), *gestions_[t - 1]);
    }
  if (!liste) return;
  TGestionAffichageAdministration& g = *gestions_[Tag(liste) - 1];
  g.CompterLignes();
  ActualiserLignesTexte(*liste, g);
  GererSelection(liste);
}

void TFicheAdministrationUtilisateurs::GererSelection(TLumStringList* liste) {
  // Emptying the other lists below may raise their own selection events; the flag makes such
  // nested calls return at once instead of replacing the line just chosen.
  if (dansSelection_) return;
  dansSelection_ = true;
  const int32_t tag = Tag(liste);
  const int32_t rang = liste->DonnerLigneSelectionnee(1);
  // Ranks start at 1 and 0 stands for no selection; a negative rank is brought to 0 before the
  // conversion to unsigned, which would otherwise make it huge.
  const TLigneAdministration* l = lignes_.DeListe(tag).DonnerLigne(static_cast<uint32_t>(std::max(rang, 0)));
  if (l) {
    ligneCourante_ = *l;
    listeCourante_ = tag;
  } else if (listeCourante_ == tag || listeCourante_ == 0) {
    ligneCourante_ = {};
    ligneCourante_.ClasseTri = 0;
    listeCourante_ = 0;
  }
  if (l)
    for (int32_t t = 1; t <= 3; ++t)
      if (t != tag) {
        Liste(t)->ViderSelection();
        Liste(t)->InvaliderListe();
      }
  // With no current line, the categories offered are those of the list that called.
  MettreAJourCategories(DonnerTypeListeAdministration(listeCourante_ ? listeCourante_ : tag));
  AfficherAutorisations();
  dansSelection_ = false;
}

void TFicheAdministrationUtilisateurs::GererSelectionListeGroupesModif(TLumCustomAbstractList*) {
  GererSelection(ListeGroupesModif);
}
void TFicheAdministrationUtilisateurs::GererSelectionListeGroupesConsult(TLumCustomAbstractList*) {
  GererSelection(ListeGroupesConsult);
}
void TFicheAdministrationUtilisateurs::GererSelectionListeGroupesAutreAcces(TLumCustomAbstractList*) {
  GererSelection(ListeGroupesAutreAcces);
}

// Recomputes the lines, finds the user's rank again and selects it, because a change of code, name
// or group may have moved it. An ident that is not found leaves the list without a selection. The
// creation mark is cleared, so a caller still creating a user must not come through here.
void TFicheAdministrationUtilisateurs::SelectionnerLigneUtilisateur(TLumStringList* liste, uint32_t ident, bool toutes) {
  RemplirListesGroupesUtilisateurs();
  liste->ViderSelection();
  uint32_t rang = 0;
  {
    // The lines know records by number, not by ident, hence the search. The guard puts the table
    // back where it was when this block ends, before the redraw.
    TGardePositionXi garde(T().Utilisateurs);
    if (RechercherUtilisateurParIdent(ident))
      rang = lignes_.DeListe(Tag(liste)).DonnerRang(true, DonnerNumeroCourantXi(T().Utilisateurs));
  }
  if (rang) liste->AjouterLigneSelectionnee(static_cast<int32_t>(rang));
  RafraichirListesGroupes(liste, toutes);
  utilisateurEnCreation_ = 0;
}

// The counterpart for groups. It clears groupeEnCreation_, which is why BtnCreerGroupesClick sets
// that mark after the call and not before.
void TFicheAdministrationUtilisateurs::SelectionnerLigneGroupe(TLumStringList* liste, uint32_t ident) {
  RemplirListesGroupesUtilisateurs();
  liste->ViderSelection();
  uint32_t rang = 0;
  {
    TGardePositionXi garde(T().Groupes);
    if (RechercherGroupeParIdent(ident))
      rang = lignes_.DeListe(Tag(liste)).DonnerRang(false, DonnerNumeroCourantXi(T().Groupes));
  }
  if (rang) liste->AjouterLigneSelectionnee(static_cast<int32_t>(rang));
  RafraichirListesGroupes(liste, false);
  groupeEnCreation_ = 0;
}

void TFicheAdministrationUtilisateurs::ActualiserFenetre() {
  // The lines are recomputed first, as the redraw and the search for the current line both depend
  // on them. The null list keeps GererSelection from running while ligneCourante_ still describes
  // the old lines.
  RemplirListesGroupesUtilisateurs();
  RafraichirListesGroupes(nullptr, true);
  // The current line may have moved or gone: find it again among the new lines.
  if (listeCourante_) {
    const TLignesListe& l = lignes_.DeListe(listeCourante_);
    // The line is searched by kind and record number, since a user and a group may carry the same
    // number. Not found means it was deleted or left this list, and the rights panel is then
    // hidden.
    const uint32_t rang = l.DonnerRang(ligneCourante_.EstUtilisateur != 0, ligneCourante_.Element);
    if (rang) ligneCourante_ = *l.DonnerLigne(rang);
    else ligneCourante_ = {}, listeCourante_ = 0;
  }
  AfficherAutorisations();
}

// --- Entries ----------------------------------------------------------------------------------

void TFicheAdministrationUtilisateurs::EditerCellule(TLumStringList* liste, int32_t col, int32_t row,
                                                     TypeToucheDeValidation&, bool& continuer) {
  // Common entry point of the in-place entries. Each method reports in two ways: `continuer` asks
  // for another entry, and codeDeplacement_ says where it goes: 0 for the same cell, 1 for the
  // next row, 11 for the next column. Both are reset here so that nothing remains from the
  // previous cell.
  continuer = false;
  codeDeplacement_ = 0;
  std::string nom;
  // Column numbers start at 0 in the cell coordinates and at 1 in the display positions, hence the
  // + 1.
  liste->DonnerNomColonneAPosition(col + 1, nom);
  TSaisieSansAnnulation garde(BtnFermer);
  if (nom == "ColCode") SaisirCodeUtilisateur(liste, col, row, continuer);
  else if (nom == "ColNom") SaisirNom(liste, col, row, continuer);
  else if (nom == "ColMdp") SaisirMotDePasseUtilisateur(liste, col, row, continuer);
}

void TFicheAdministrationUtilisateurs::ListeGroupesSurContinuerEdition(TLumStringList*, TListCoord,
                                                                      TypeToucheDeValidation, TListCoord& offset) {
  // Turns codeDeplacement_ into a column and row offset: 1 gives one row down, 11 one column to
  // the right, any other value no move.
  offset = codeDeplacement_ == 1 ? TListCoord{0, 1} : codeDeplacement_ == 11 ? TListCoord{1, 0} : TListCoord{0, 0};
}

void TFicheAdministrationUtilisateurs::SaisirCodeUtilisateur(TLumStringList* liste, int32_t col, int32_t row,
                                                             bool& continuer) {
  continuer = false;
  const int32_t tag = Tag(liste);
  // Takes the title rows away and counts from 1: with one title row, row 3 is rank 3; with two it
  // would be rank 2.
  const TLigneAdministration* l = lignes_.DeListe(tag).DonnerLigne(static_cast<uint32_t>(row - liste->FixedRows() + 1));
  if (!l) return;
  // The line is copied because the lists are recomputed further down, which may leave the pointer
  // without a valid target.
  const TLigneAdministration ligne = *l;
  if (!ligne.EstUtilisateur) {
    // A click on a group's code cell: a new user in that group, its code entered at once.
    if (!LireLigne(ligne)) return;
    // The group's ident is noted before the creation, while LireLigne has just made this group the
    // current record.
    const uint32_t groupe = DonnerGroupeCourant().Ident;
    if (!SyncCreerUtilisateur("")) return;
    const uint32_t nouveau = DonnerUtilisateurCourant().Ident;
    // A user without a group is not kept: if the assignment fails, the new user is found again and
    // deleted.
    if (!SyncAffecterUtilisateurAuProfilUtilPourPrfSrv(nouveau, groupe)) {
      if (RechercherUtilisateurParIdent(nouveau)) SyncSupprimerUtilisateurCourant();
      return;
    }
    // The mark lets the next entry know that this user is still provisional: cancelling its code
    // deletes it.
    utilisateurEnCreation_ = nouveau;
    RemplirListesGroupesUtilisateurs();
    RafraichirListesGroupes(liste, false);
    // Asks for the row just below the group, with `continuer` true. This is right only as long as
    // the new user is listed directly under its group's line.
    codeDeplacement_ = 1;
    continuer = true;
    return;
  }
  if (!LireLigne(ligne)) return;
  TypeUtilisateur u = DonnerUtilisateurCourant();
  // The supervisor's code is fixed: OuvrirAdministrationUtilisateurs recognises the supervisor by
  // it.
  if (u.Code.Lire() == CodeSuperviseur) {
    Message(Texte("EcnAdminModifCodeUtilImpossible", "Impossible de modifier le code de l'utilisateur") + " '" +
            u.Nom.Lire() + "'");
    return;
  }
  TypeToucheDeValidation touche = tvRetour;
  std::string texte = TexteBaseVersEcran(u.Code.Lire());
  const bool valide = SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, LongueurSaisieCode, true, false, nullptr,
                                             touche, texte);
  // Cancelling or leaving the code empty deletes a user just created, whereas an existing user
  // simply keeps its code.
  if (!valide || texte.empty()) {
    if (utilisateurEnCreation_ == u.Ident && RechercherUtilisateurParIdent(u.Ident)) {
      SyncSupprimerUtilisateurCourant();
      RemplirListesGroupesUtilisateurs();
      liste->ViderSelection();
      RafraichirListesGroupes(liste, false);
      utilisateurEnCreation_ = 0;
    }
    return;
  }
  const std::optional<std::string> code = ValiderCodeSaisi(TexteEcranVersBase(texte));
  // A refused code keeps the entry open on the same cell, and the provisional user stays until a
  // code is accepted or the entry is cancelled.
  if (!code) {
    codeDeplacement_ = 0;
    continuer = true;
    Message(Texte("EcnAdminLoginDeuxCaracteresObligatoires", "Le code doit comporter au moins deux caractères."));
    return;
  }
  u.Code.Ecrire(*code);
  // The login is the start of the code, cut at LongueurLoginUtilisateur bytes; a shorter code is
  // taken whole.
  u.Login.Ecrire(code->substr(0, LongueurLoginUtilisateur));
  // A refusal is reported as a code already in use, and the same cell is offered again.
  if (!SyncModifierUtilisateurCourant(u)) {
    Message(Texte("EcnAdminLoginDejaExistant", "Ce code est déjà utilisé par un autre utilisateur."));
    codeDeplacement_ = 0;
    continuer = true;
    return;
  }
  RemplirListesGroupesUtilisateurs();
  // A new user keeps its creation mark and the move goes towards the name column; `continuer` is
  // false, so the loop in ListeGroupesMouseUp stops here. An existing user is selected again at
  // the rank its new code gives it.
  if (utilisateurEnCreation_ == u.Ident) {
    codeDeplacement_ = 11;
    continuer = false;
    RafraichirListesGroupes(liste, false);
  } else {
    SelectionnerLigneUtilisateur(liste, u.Ident, false);
  }
}

// Serves both kinds of line: the user's name in the first half, the group's in the second. Both
// refuse the protected records before opening the field, and both cut and clean the text with
// NettoyerNomSaisi before writing it.
void TFicheAdministrationUtilisateurs::SaisirNom(TLumStringList* liste, int32_t col, int32_t row, bool& continuer) {
  continuer = false;
  const TLigneAdministration* l =
      lignes_.DeListe(Tag(liste)).DonnerLigne(static_cast<uint32_t>(row - liste->FixedRows() + 1));
  if (!l || !LireLigne(*l)) return;
  TypeToucheDeValidation touche = tvRetour;
  if (l->EstUtilisateur) {
    TypeUtilisateur u = DonnerUtilisateurCourant();
    if (u.Code.Lire() == CodeSuperviseur) {
      Message(Texte("EcnAdminModifNomUtilImpossible", "Impossible de modifier le nom de l'utilisateur") + " '" +
              u.Nom.Lire() + "'");
      return;
    }
    std::string texte = TexteBaseVersEcran(u.Nom.Lire());
    if (!SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, LongueurNomUtilisateur, true, false, nullptr, touche,
                                texte)) {
      // Cancelling the name does not undo the user, whose code is already saved: it is selected
      // and its creation mark is cleared by the call.
      SelectionnerLigneUtilisateur(liste, u.Ident, false);
      return;
    }
    u.Nom.Ecrire(NettoyerNomSaisi(TexteEcranVersBase(texte)));
    const bool enCreation = utilisateurEnCreation_ == u.Ident;
    if (!SyncModifierUtilisateurCourant(u)) {
      Message(Texte("EcnAdminLoginDejaExistant", "Ce code est déjà utilisé par un autre utilisateur."));
      codeDeplacement_ = 0;
      continuer = true;
    } else {
      // After a creation the entry goes on in the next column; for an existing user the move is
      // one row down and no further entry is asked for.
      codeDeplacement_ = enCreation ? 11 : 1;
      continuer = enCreation;
    }
    RafraichirListesGroupes(liste, false);
    return;
  }
  TypeGroupeUtilisateurs g = DonnerGroupeCourant();
  // The group in record 1 and those recognised by EstGroupeParDefaut keep their names. The second
  // test looks at the current group, which LireLigne has set above.
  if (l->Element == 1 || EstGroupeParDefaut()) {
    Message(Texte("EcnAdminModifImpossibleNomGroupe", "Impossible de modifier le nom du groupe") + " '" +
            g.Nom.Lire() + "'");
    return;
  }
  std::string texte = TexteBaseVersEcran(g.Nom.Lire());
  const bool valide =
      SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, LongueurNomGroupe, true, false, nullptr, touche, texte);
  // Escape cancels; a name validated empty (blanks are trimmed by the field) is refused below.
  if (!valide) {
    // A group just created disappears when its first name entry is cancelled; the search makes it
    // current again before the deletion. An older group keeps its name.
    if (groupeEnCreation_ == g.Ident && RechercherGroupeParIdent(g.Ident)) {
      SyncSupprimerGroupeUtilisateursCourant();
      RemplirListesGroupesUtilisateurs();
      liste->ViderSelection();
      RafraichirListesGroupes(liste, false);
      groupeEnCreation_ = 0;
    }
    return;
  }
  const std::string nomGroupe = NettoyerNomSaisi(TexteEcranVersBase(texte));
  // The test comes after the cleaning, so a text that NettoyerNomSaisi reduces to nothing is
  // refused as well and the field opens again.
  if (nomGroupe.empty()) {
    Message(Texte("EcnAdminGroupeNonVide", "Le nom du groupe ne peut pas être vide."));
    codeDeplacement_ = 0;
    continuer = true;
    return;
  }
  g.Nom.Ecrire(nomGroupe);
  // On success the group is selected at its new rank, which also ends its creation. On failure the
  // name is taken to be in use and asked for again.
  if (SyncModifierGroupeUtilisateursCourant(g)) {
    SelectionnerLigneGroupe(liste, g.Ident);
  } else {
    Message(Texte("EcnAdminGroupeDejaExistant", "Un groupe porte déjà ce nom."));
    codeDeplacement_ = 0;
    continuer = true;
  }
}

void TFicheAdministrationUtilisateurs::SaisirMotDePasseUtilisateur(TLumStringList* liste, int32_t col, int32_t row,
                                                                   bool& continuer) {
  continuer = false;
  const TLigneAdministration* l =
      lignes_.DeListe(Tag(liste)).DonnerLigne(static_cast<uint32_t>(row - liste->FixedRows() + 1));
  // Groups have no password, so their lines are left out along with missing or unreadable ones.
  if (!l || !l->EstUtilisateur || !LireLigne(*l)) return;
  const TypeUtilisateur u = DonnerUtilisateurCourant();
  // The entry starts empty: a stored password never enters a control.
  std::string texte;
  TypeToucheDeValidation touche = tvRetour;
  if (SaisirMotDePasseDansCellule(liste, TypeDonneeTexte, col, row, LongueurMaximaleMotDePasse, false, nullptr, touche,
                                  texte)) {
    const std::string clair = TexteEcranVersBase(texte);
    const std::string refus = DonnerRefusMotDePasse(clair);
    // An empty `refus` means the text is acceptable; otherwise it holds the translation key of the
    // reason, which is used directly for the message below.
    if (refus.empty()) {
      if (u.Code.Lire() == CodeInvite) {
        Message(Texte("EcnAdminModifMotDePasseImpossible", "Le mot de passe de cet utilisateur ne peut pas être modifié."));
      } else {
        std::string majuscules = clair;
        // The text is upper-cased before it is encoded, so "abcd" and "ABCD" give the same result.
        // The cast to unsigned char is needed because toupper is undefined for the negative values
        // that accented Windows-1252 letters can have in a char.
        for (char& c : majuscules) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string codee = TCustomCodage::CoderTexte(majuscules);
        TDesactivation d(*this);
        // The tests run from left to right and stop at the first failure: the password has to be
        // admitted for this code, then the user is made current again, and only then is the
        // current user's password changed.
        if (!EstMotDePasseAdmis(codee, u.Code.Lire()) || !RechercherUtilisateurParIdent(u.Ident) ||
            !ModifierMotDePasseUtilisateurCourant(codee, true))
          Message(Texte("EcnAdminModifMotDePasseImpossible", "Le mot de passe de cet utilisateur ne peut pas être modifié."));
      }
      codeDeplacement_ = 1;
    } else {
      // One key has a message of its own; the others get a sentence built in three parts around
      // LongueurMinimaleMotDePasse, for instance "... au moins" + a number + "caractères.".
      if (refus == "EcnAdminSaisieMotDePasseObligatoire")
        Message(Texte(refus, "Le mot de passe est obligatoire."));
      else
        Message(Texte(refus, "Le mot de passe doit comporter au moins") + " " +
                std::to_string(LongueurMinimaleMotDePasse) + " " +
                Texte("EcnAdminModifMotDePassePasAssezDeCaracteres2", "caractères."));
      codeDeplacement_ = 0;
      continuer = true;
    }
  }
  // Whether the password was changed or the entry cancelled, the user is selected again; when
  // another try is wanted, the cell has to stay as it is.
  if (!continuer) SelectionnerLigneUtilisateur(liste, u.Ident, false);
}

void TFicheAdministrationUtilisateurs::ListeGroupesMouseUp(TComponent* Sender, TMouseButton, TShiftState, int32_t X,
                                                           int32_t Y) {
  auto* liste = dynamic_cast<TLumStringList*>(Sender);
  // The categories list uses this handler too and leaves here, as its tag is 0. The current line
  // has to be a group of the list clicked, so a click on a user's line starts nothing.
  if (!liste || Tag(liste) == 0 || ligneCourante_.EstUtilisateur || listeCourante_ != Tag(liste)) return;
  // X has to fall inside the first displayed column, which is where the code cell is expected.
  if (X <= 0 || X >= liste->DonnerLargeurColonne(liste->DonnerColonneAPosition(1))) return;
  int32_t col = 0, row = 0;
  liste->DonnerCelluleSouris(X, Y, col, row);
  if (row < liste->FixedRows()) return;
  // A click on a group's code cell: what a double click there does (the creation of a user, then
  // its code entry on the next row, which is the new user's).
  bool continuer = true;
  // Each pass edits one cell and then moves as codeDeplacement_ says; a refused code leaves row
  // and column unchanged and opens the same cell again. The loop ends when no further entry is
  // asked for or the position leaves the list.
  while (continuer && row >= liste->FixedRows() && row < liste->RowCount()) {
    TypeToucheDeValidation touche = tvRetour;
    EditerCellule(liste, col, row, touche, continuer);
    if (codeDeplacement_ == 1) ++row;
    else if (codeDeplacement_ == 11) ++col;
    if (col >= liste->ColCount()) break;
  }
}

void TFicheAdministrationUtilisateurs::BtnCreerGroupesClick(TComponent* Sender) {
  // A true result from TerminerSaisieEnCours abandons the creation before anything has been
  // written.
  if (TerminerSaisieEnCours(false)) return;
  auto* bouton = dynamic_cast<TControl*>(Sender);
  // A sender that is not a control counts as the first list.
  const int32_t tag = bouton ? static_cast<int32_t>(bouton->Tag) : 1;
  // The three create-group buttons wait for this creation to end.
  TDesactivation b1(ControleFiche<TControl>(*this, "BtnGroupesModif"));
  TDesactivation b2(ControleFiche<TControl>(*this, "BtnGroupesConsult"));
  TDesactivation b3(ControleFiche<TControl>(*this, "BtnGroupesAutreAcces"));
  if (!SyncCreerGroupeUtilisateurs("")) return;
  TypeGroupeUtilisateurs g = DonnerGroupeCourant();
  // A group is created with an empty name and the default genre, which suits the first list. For
  // the other two it is modified at once, before the lines are recomputed, so that it shows up in
  // the list whose button was clicked.
  if (tag == ListeAdminConsult || tag == ListeAdminAutreAcces) {
    g.Genre = tag == ListeAdminConsult ? GG_Consultation : GG_SaisieAbsence;
    // The rights are unpacked into fields, changed and packed again. Both lists lose
    // AccesAbsenceSemaine; the third also receives the two absence-entry rights.
    TDroitsAdministration droits = ConvertirEnsembleEnDroits(g.Droits);
    droits.AccesAbsenceSemaine = 0;
    if (tag == ListeAdminAutreAcces) droits.SaisieAbsencesRestreinte = droits.SaisieAbsence = 1;
    g.Droits = ConvertirDroitsEnEnsemble(droits);
    SyncModifierGroupeUtilisateursCourant(g);
  }
  TLumStringList* liste = Liste(tag);
  SelectionnerLigneGroupe(liste, g.Ident);
  // Set after SelectionnerLigneGroupe, which resets it to 0. SaisirNom relies on it to delete the
  // group if its first name is cancelled.
  groupeEnCreation_ = g.Ident;
  const uint32_t rang = lignes_.DeListe(tag).DonnerRang(false, DonnerNumeroCourantXi(T().Groupes));
  if (!rang) return;
  bool continuer = true;
  // The name is asked for until it is accepted or the entry is cancelled; in both cases
  // groupeEnCreation_ returns to 0.
  while (continuer && groupeEnCreation_) {
    TSaisieSansAnnulation garde(BtnFermer);
    // The row is worked out again on each pass from the current line: with one title row, rank 4
    // is row 4.
    const int32_t row = liste->FixedRows() - 1 + static_cast<int32_t>(lignes_.DeListe(tag).DonnerRang(false, ligneCourante_.Element));
    SaisirNom(liste, liste->DonnerPositionAffichageColonne(liste->DonnerNumeroColonne("ColNom")) - 1, row, continuer);
  }
}

// --- Drops ------------------------------------------------------------------------------------

std::string TFicheAdministrationUtilisateurs::ListeGroupesSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t,
                                                                                int32_t Row) {
  // Gives the text that follows the mouse during a drag: a user's code or a group's name. A row
  // above the data becomes rank 0 and gives an empty text.
  const TLigneAdministration* l =
      lignes_.DeListe(Tag(Sender)).DonnerLigne(static_cast<uint32_t>(std::max(0, Row - Sender->FixedRows() + 1)));
  if (!l) return {};
  // LireLigne moves both tables, and this is called in the middle of a drag, so their positions
  // are restored on the way out.
  TGardePositionXi garde({T().Utilisateurs, T().Groupes});
  if (!LireLigne(*l)) return {};
  return TexteBaseVersEcran(l->EstUtilisateur ? DonnerUtilisateurCourant().Code.Lire() : DonnerGroupeCourant().Nom.Lire());
}

void TFicheAdministrationUtilisateurs::ListeGroupesSurAccederCouleursFantome(TLumCustomAbstractList*, TColor& fond,
                                                                            TColor& texte) {
  const TPoint p = Screen().CursorPos();
  bool cible = false;
  // The third list is not a drop target, so the ghost keeps the outside colour over it.
  for (TLumStringList* l : {ListeGroupesModif, ListeGroupesConsult})
    if (l->ClientRect().Contains(l->ScreenToClient(p))) cible = true;
  fond = cible ? CouleurFantomeCible : CouleurFantomeHors;
  texte = clWhite;
}

// Called when a dragged line is released. The mouse position decides: over the modification or
// consultation list the line is moved to the row under the mouse, elsewhere DeposerLigne receives
// no target and offers to delete it.
void TFicheAdministrationUtilisateurs::ListeGroupesSurSuppression(TLumCustomAbstractList* Sender) {
  auto* source = dynamic_cast<TLumStringList*>(Sender);
  if (!source) return;
  const TPoint p = Screen().CursorPos();
  for (TLumStringList* l : {ListeGroupesModif, ListeGroupesConsult}) {
    const TPoint c = l->ScreenToClient(p);
    if (!l->ClientRect().Contains(c)) continue;
    const int32_t donnees = l->RowCount() - l->FixedRows();
    if (donnees <= 0) break;
    int32_t col = 0, row = 0;
    l->DonnerCelluleSouris(c.X, c.Y, col, row);
    // A release on the title or under the last line is brought to the nearest line: with 5 lines
    // and one title row, row 0 gives rank 1 and row 9 gives rank 5.
    const int32_t rang = std::clamp(row - l->FixedRows() + 1, 1, donnees);
    DeposerLigne(source, l, rang);
    return;
  }
  DeposerLigne(source, nullptr, 0);
}

// Carries out a drop in three ways: without a target it deletes the line, a user goes to the group
// at rank `rang` of the target list, and a group changes genre according to the list it lands on.
// Each way first refuses the protected records, then asks for confirmation, then writes and
// recomputes the lines.
void TFicheAdministrationUtilisateurs::DeposerLigne(TLumStringList* source, TLumStringList* cible, int32_t rang) {
  const int32_t tagSource = Tag(source);
  const TLigneAdministration* l =
      lignes_.DeListe(tagSource).DonnerLigne(static_cast<uint32_t>(std::max(0, source->DonnerLigneSelectionnee(1))));
  if (!l) return;
  // Line and source group are copied, as the questions, writes and recomputations below can change
  // both the lines and the current records.
  const TLigneAdministration ligne = *l;
  if (!LireLigne(ligne)) return;
  const TypeGroupeUtilisateurs groupeSource = DonnerGroupeCourant();
  if (!cible) {
    // Dropped outside the target lists: a deletion.
    if (ligne.EstUtilisateur) {
      const TypeUtilisateur u = DonnerUtilisateurCourant();
      const std::string nom = u.Nom.Lire().empty() ? u.Code.Lire() : u.Nom.Lire();
      // The supervisor, the guest and the user whose code is CodeENT cannot be deleted. The first
      // test looks at the current user set by LireLigne.
      if (EstSuperviseurOuInvite() || u.Code.Lire() == CodeENT) {
        Message(Texte("EcnAdminImpossibleSupprimerUtilisateur", "Impossible de supprimer l'utilisateur") + " '" + nom + "'");
        return;
      }
      if (!Question(Texte("EcnAdminVoulezVousSupprimerUtilisateur", "Voulez-vous supprimer l'utilisateur") + " '" + nom +
                    "' ?"))
        return;
      // The user is searched again after the question because the deletion acts on the current
      // record.
      if (RechercherUtilisateurParIdent(u.Ident)) SyncSupprimerUtilisateurCourant();
    } else {
      if (EstGroupeProtege()) {
        Message(Texte("EcnAdminSuppressionGroupeImpossible", "Impossible de supprimer le groupe") + " '" +
                groupeSource.Nom.Lire() + "'");
        return;
      }
      if (!Question(Texte("EcnAdminVoulezVousSupprimerGroupe", "Voulez-vous supprimer le groupe") + " '" +
                    groupeSource.Nom.Lire() + "' ?"))
        return;
      SyncSupprimerGroupeUtilisateursCourant();
    }
    // Selection and current line are emptied before the redraw, so that GererSelection does not
    // take the line that moved up into the deleted one's place.
    source->ViderSelection();
    ligneCourante_ = {};
    listeCourante_ = 0;
    RemplirListesGroupesUtilisateurs();
    RafraichirListesGroupes(source, true);
    return;
  }
  const TLigneAdministration* l2 = lignes_.DeListe(Tag(cible)).DonnerLigne(static_cast<uint32_t>(rang));
  if (!l2) return;
  TypeGroupeUtilisateurs groupeCible;
  // The target group is copied into a local because the source group is the current one.
  // l2->Groupe is the group of the line hit, so dropping on a user means dropping on that user's
  // group.
  if (!CopierArticleXi(T().Groupes, l2->Groupe, &groupeCible)) return;
  if (ligne.EstUtilisateur) {
    // A drop inside the user's own group changes nothing and asks nothing.
    if (groupeCible.Ident == groupeSource.Ident) return;
    const TypeUtilisateur u = DonnerUtilisateurCourant();
    const std::string nom = u.Nom.Lire().empty() ? u.Code.Lire() : u.Nom.Lire();
    const std::string impossible = Texte("EcnAdminImpossibleDeplacerUtilisateur", "Impossible de déplacer l'utilisateur");
    if (u.Code.Lire() == CodeSuperviseur) {
      Message(impossible + " '" + nom + "'");
      return;
    }
    // No user can be moved into an administration group by a drop.
    if (groupeCible.Genre == GG_Administration) {
      Message(impossible + " '" + nom + "' " +
              Texte("EcnAdminImpossibleDeplacerUtilisateurVersLeGroupe", "vers le groupe") + " '" +
              groupeCible.Nom.Lire() + "'");
      return;
    }
    if (!Question(Texte("EcnAdminVoulezVousDeplacerUtilisateur", "Voulez-vous déplacer l'utilisateur") + " '" + nom +
                  "' " + Texte("EcnAdminVoulezVousDeplacerUtilisateurDuGroupe", "du groupe") + " '" +
                  groupeSource.Nom.Lire() + "' " +
                  Texte("EcnAdminVoulezVousDeplacerUtilisateurVersLeGroupe", "vers le groupe") + " '" +
                  groupeCible.Nom.Lire() + "' ?"))
      return;
    // The selection moves only if the assignment succeeded; `true` redraws all three lists, since
    // the source list has lost a line.
    if (SyncAffecterUtilisateurAuProfilUtilPourPrfSrv(u.Ident, groupeCible.Ident)) {
      source->ViderSelection();
      SelectionnerLigneUtilisateur(cible, u.Ident, true);
    }
    return;
  }
  const bool versModif = cible == ListeGroupesModif;
  // Towards the modification list, a group of any other genre is concerned; towards the
  // consultation list, only a modification group is. A group of genre GG_SaisieAbsence dropped on
  // the consultation list therefore stays as it is, without a question.
  const bool agit = versModif ? groupeSource.Genre != GG_Modification : groupeSource.Genre == GG_Modification;
  if (!agit) return;
  if (groupeSource.Genre == GG_Administration) {
    Message(Texte("EcnAdminImpossibleDeplacerGroupe", "Impossible de déplacer le groupe") + " '" +
            groupeSource.Nom.Lire() + "'");
    return;
  }
  if (!Question(Texte("EcnAdminVoulezVousAffecterLeGroupe", "Voulez-vous affecter le groupe") + " " +
                (versModif ? Texte("EcnAdminEnModification", "en modification")
                           : Texte("EcnAdminEnConsultation", "en consultation")) +
                " ?"))
    return;
  {
    // The search comes first because ModifierGenreGroupeCourant changes the current group. The
    // block ends the guard before the lists are redrawn.
    TDesactivation d(*this);
    if (!RechercherGroupeParIdent(groupeSource.Ident) ||
        !ModifierGenreGroupeCourant(versModif ? GG_Modification : GG_Consultation))
      return;
  }
  source->ViderSelection();
  SelectionnerLigneGroupe(cible, groupeSource.Ident);
  // The source list is handled last. It has no selection left, but the current line now belongs to
  // the target list, so GererSelection keeps it.
  RafraichirListesGroupes(source, true);
}

// --- Rights -----------------------------------------------------------------------------------

void TFicheAdministrationUtilisateurs::MettreAJourCategories(uint8_t typeListe) {
  // The group is passed on only for a line of the modification list; otherwise 0 is given.
  const uint32_t groupe = listeCourante_ == ListeAdminModif ? ligneCourante_.Groupe : 0;
  categories_.Categories = DonnerCategoriesOffertes(typeListe, groupe);
  categories_.CompterLignes();
  ActualiserLignesTexte(*ListeCategories, categories_);
  // The first category is selected when the type of list changes, when nothing is selected and on
  // every call for type 1. For the other types, the category chosen stays from one line to the
  // next.
  if (typeListe != dernierTypeListe_ || typeListe == 1 || ListeCategories->DonnerLigneSelectionnee(1) == 0) {
    ListeCategories->ViderSelection();
    ListeCategories->AjouterLigneSelectionnee(1);
    ListeCategories->InvaliderListe();
  }
  dernierTypeListe_ = typeListe;
  const bool visible = categories_.Categories.size() > 1;
  ListeCategories->SetVisible(visible);
  // The layout is redone after the visibility change, so the rights box takes or gives back the
  // room of the categories column.
  Disposer();
  const int32_t rang = ListeCategories->DonnerLigneSelectionnee(1);
  // A selected rank past the new number of categories is ignored, since the offered set may have
  // become shorter.
  if (rang >= 1 && rang <= static_cast<int32_t>(categories_.Categories.size()))
    AfficherCategorie(categories_.Categories[static_cast<size_t>(rang - 1)]);
}

void TFicheAdministrationUtilisateurs::ListeCategoriesSurSelection(TLumCustomAbstractList*) {
  const int32_t rang = ListeCategories->DonnerLigneSelectionnee(1);
  if (rang >= 1 && rang <= static_cast<int32_t>(categories_.Categories.size()))
    AfficherCategorie(categories_.Categories[static_cast<size_t>(rang - 1)]);
}

void TFicheAdministrationUtilisateurs::AfficherCategorie(uint8_t categorie) {
  // All the boxes go back to the hidden parking box before one is shown, so two of them never
  // share the display panel. A category past the last box leaves the panel empty.
  for (TWinControl* b : boites_) {
    b->SetParent(scrollBox_);
    b->SetVisible(false);
  }
  if (categorie >= boites_.size()) return;
  TWinControl* b = boites_[categorie];
  b->SetParent(PanelAccueilGroupBox);
  b->SetAlign(alClient);
  b->SetVisible(true);
  categorieAffichee_ = categorie;
}

// Rebuilds the rights panel from the base: title, read-only state, one pair of buttons per right,
// then the week counts. The guard puts the three tables back where they were, so callers can go on
// using their current records.
void TFicheAdministrationUtilisateurs::AfficherAutorisations() {
  TGardePositionXi garde({T().Groupes, T().Utilisateurs, T().Affectations});
  // The state is reset even when nothing is shown, so that no rights of the previous line remain
  // in it.
  panneau_ = {};
  if (!listeCourante_ || !LireLigne(ligneCourante_)) {
    PanelAutorisations->SetVisible(false);
    return;
  }
  PanelAutorisations->SetVisible(true);
  const TypeGroupeUtilisateurs g = DonnerGroupeCourant();
  std::string titre;
  if (ligneCourante_.EstUtilisateur)
    titre = Texte("EcnAdminFormatTitreAutorisationUser", "Droits de l'utilisateur %s");
  else
    titre = Texte("EcnAdminFormatTitreAutorisationGroupe", "Droits du groupe %s");
  const size_t p = titre.find("%s");
  const std::string valeur = ligneCourante_.EstUtilisateur ? DonnerUtilisateurCourant().Code.Lire() : g.Nom.Lire();
  // Only the first %s is replaced; a translation without it is shown as it stands.
  if (p != std::string::npos) titre.replace(p, 2, valeur);
  PanelTitreAutorisations->SetCaption(" " + TexteBaseVersEcran(titre));
  auto& label2 = ControleFiche<TLabel>(*this, "LabelInformations2");
  label2.SetCaption(DialogsTexte("EcnAdminInfos2GroupeEnModif", ""));
  // The second line is optional: it is hidden when its text is empty or when the key itself comes
  // back as the text.
  label2.SetVisible(!label2.Caption().empty() && label2.Caption() != "EcnAdminInfos2GroupeEnModif");
  DonnerDroitsGroupeCourant(panneau_.Droits);
  // A user's line shows the rights of its group for information, so it is read-only, as is an
  // administration group. EstUtilisateur decides here, not the list.
  panneau_.LectureSeule = g.Genre == GG_Administration || ligneCourante_.EstUtilisateur;
  panneau_.Infirmier = EstGroupeInfirmiers(ligneCourante_.Groupe);
  panneau_.GroupeNumeroUn = ligneCourante_.Groupe == 1;
  const auto& table = DonnerBoutonsDroits();
  for (uint8_t c : DonnerOrdreBoitesDroits()) {
    const bool montree = (DonnerBoitesDroits()[c].GenresAffiches >> g.Genre) & 1;
    boites_[c]->SetEnabled(!panneau_.LectureSeule);
    (void)montree;
    for (size_t i = 0; i < table.size(); ++i) {
      if (table[i].Boite != c) continue;
      // The panel state works out visibility, enabling and checking from the fields filled above,
      // so they have to be complete before this loop.
      const TEtatBoutonDroit e = panneau_.DonnerEtat(i);
      boutons_[i]->SetVisible(e.Visible);
      boutons_[i]->SetEnabled(e.Actif);
      boutons_[i]->SetDown(e.Enfonce);
      seconds_[i]->SetVisible(e.SecondVisible);
    }
  }
  // The visible rights stack from the top of their box.
  ReplacerControles(*this);
  AfficherSemaines();
}

void TFicheAdministrationUtilisateurs::AfficherSemaines() {
  const bool editable = panneau_.SemainesEditables();
  const std::pair<TLumPanel*, TScrollBar*> paires[2] = {{semaineAvant_, upDownAvant_}, {semaineApres_, upDownApres_}};
  const int32_t valeurs[2] = {panneau_.Droits.NombreSemainesAvant, panneau_.Droits.NombreSemainesApres};
  for (int k = 0; k < 2; ++k) {
    auto [panneau, barre] = paires[k];
    panneau->SetEnabled(editable);
    barre->SetEnabled(editable);
    // When the counts cannot be edited, their digits take the button-face colour.
    panneau->ChangeFont([editable](TFont& f) { f.Color = editable ? clBlack : clBtnFace; });
    panneau->SetCaption(std::to_string(valeurs[k]));
    const TNotifyEvent avant = barre->OnChange;
    // The handler is detached while the position is set; otherwise the change would call
    // UpDownAvantClick or UpDownApresClick, which can save the rights and come back here.
    barre->OnChange = nullptr;
    barre->SetPosition(NombreSemainesMaximum - valeurs[k]);
    barre->OnChange = avant;
  }
}

// Saves the whole set of rights held in panneau_, and only for a group's line outside the
// administration genre. The panel is then read again from the base in every case, so a change that
// was not stored disappears from the screen.
void TFicheAdministrationUtilisateurs::AppliquerAutorisations() {
  if (listeCourante_ && !ligneCourante_.EstUtilisateur) {
    TGardePositionXi garde(T().Groupes);
    if (LireLigne(ligneCourante_) && DonnerGroupeCourant().Genre != GG_Administration) {
      TDesactivation d(*this);
      EnregistrerDroitsGroupeCourant(panneau_.Droits);
    }
  }
  AfficherAutorisations();
}

void TFicheAdministrationUtilisateurs::SBDroitClick(TComponent* Sender) {
  auto* b = dynamic_cast<TLumSpeedButton*>(Sender);
  if (!b || b->Tag < 1 || static_cast<size_t>(b->Tag) > boutons_.size()) return;
  // Tags start at 1 over the whole rights table, so tag 5 is index 4; the test above rejects 0 and
  // tags past the end.
  const size_t i = static_cast<size_t>(b->Tag - 1);
  // A second button stands for a right that cannot be changed: it only redisplays.
  if (b == boutons_[i]) panneau_.Cliquer(i, b->Down());
  AppliquerAutorisations();
}

void TFicheAdministrationUtilisateurs::UpDownAvantClick(TComponent*) {
  // The bar is read reversed: at NombreSemainesMaximum - 2 the count is 2. Nothing is saved unless
  // ModifierSemaines returns true.
  if (panneau_.ModifierSemaines(true, NombreSemainesMaximum - upDownAvant_->Position())) AppliquerAutorisations();
}

void TFicheAdministrationUtilisateurs::UpDownApresClick(TComponent*) {
  if (panneau_.ModifierSemaines(false, NombreSemainesMaximum - upDownApres_->Position())) AppliquerAutorisations();
}

void TFicheAdministrationUtilisateurs::BtnRecupereClick(TComponent*) {
  TCheckBoxOpenDialog dialogue(this);
  dialogue.SetNombreDeParametre(2);
  dialogue.Parametre(1)->SetCaption(DialogsTexte("EcnAdminAjouterUtilisateurs", "Ajouter des utilisateurs"));
  dialogue.Parametre(2)->SetCaption(DialogsTexte("EcnAdminMettreAJourUtilisateurs", "Mettre à jour des utilisateurs"));
  dialogue.Parametre(1)->SetChecked(true);
  dialogue.Parametre(2)->SetChecked(true);
  if (!dialogue.Execute()) return;
  // The order follows the two boxes of the dialog: first adding users, then updating them.
  const TOptionsRecuperation options{dialogue.Parametre(1)->Checked(), dialogue.Parametre(2)->Checked()};
  if (!PeutFermerDialogueRecuperation(options)) return;
  {
    // The block keeps the window disabled during the recovery and its report, so the changes made
    // queue no refresh; ActualiserFenetre does it once, after the guard has ended.
    TDesactivation d(*this);
    RecupererUtilisateursEtAfficherBilan(dialogue.FileName, options);
  }
  ActualiserFenetre();
}

// --- Layout -----------------------------------------------------------------------------------

// The description stacks every control; the lists' rows and the categories shown change their
// sizes.
void TFicheAdministrationUtilisateurs::Disposer() { ReplacerControles(*this); }

// --- Opening ----------------------------------------------------------------------------------

bool OuvrirAdministrationUtilisateurs(bool sansLogin, IDialogueConnexion* dialogue) {
  // Returns false when the login is required but no dialog is given, when it fails or when the
  // person connected is not the supervisor. Otherwise it returns true once the modal window is
  // closed. With `sansLogin` the caller answers for the check. The guard restores the users
  // table's position on all these paths.
  TGardePositionXi garde(DonnerTablesUtilisateurs().Utilisateurs);
  if (!sansLogin) {
    if (!dialogue) return false;
    const uint32_t ident = ConnecterUtilisateur(
        Texte("EcnAdminConnectionAdministrateur", "Connexion de l'administrateur"), std::string(CodeSuperviseur), true,
        *dialogue);
    if (ident == 0) return false;
    // Only the supervisor administers the users, whatever the dialog let through.
    TGardePositionXi u(DonnerTablesUtilisateurs().Utilisateurs);
    if (!RechercherUtilisateurParIdent(ident) || DonnerUtilisateurCourant().Code.Lire() != CodeSuperviseur) return false;
  }
  auto fiche = std::make_unique<TFicheAdministrationUtilisateurs>(&Application());
  // The global lets ActualiserFenetreAdministration reach the window while ShowModal runs. The
  // unique_ptr destroys the form on return, and its destructor clears the global.
  FicheAdministrationUtilisateurs = fiche.get();
  fiche->ShowModal();
  return true;
}

void ActualiserFenetreAdministration() {
  // Does nothing without a visible window, so it can be called at any moment of the window's life.
  if (FicheAdministrationUtilisateurs && FicheAdministrationUtilisateurs->Visible())
    FicheAdministrationUtilisateurs->ActualiserFenetre();
}

void EnregistrerFicheAdministrationUtilisateurs() {
  // Registers the same description and handler table that the constructor uses, under the form's
  // name.
  EnregistrerDescriptionFiche("FicheAdministrationUtilisateurs", DescriptionAdmin(), GestionnairesAdmin);
}

}  // namespace korvale
