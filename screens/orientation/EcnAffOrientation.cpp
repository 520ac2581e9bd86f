/*
 * Runs the page where the orientation of the selected students is entered, from the families'
 * requests to the effective orientation. One static table, ListesOrientation, describes the lists;
 * the cell managers, column widths and entry dispatch derive from it, and data row N of a list
 * stands for the orientation row of rank N. On a refresh, Actualiser reads the side selections,
 * then either shows a prompt or a recap, or loads the shared context and redraws the lists from
 * it. A cell entry checks the students' rows, opens a modal choice, writes the rows and asks for
 * another refresh. ContexteSaisieOrientation is null while the page is hidden.
 */
#include "screens/orientation/EcnAffOrientation.h"

#include <algorithm>

#include "domain/grades/KorCommentaire.h"
#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorLV1.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/orientation/KorZone.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "database/xi/Xi.h"
#include "foundation/system/ListeNumeros.h"
#include "platform/AffichageMessage.h"
#include "screens/discipline/EcnAbsRetEleve.h"
#include "screens/general/EcnSecondeSelection.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/EcnSelectionValeurs.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/KorRemplissageSelection.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffPhoto.h"
#include "screens/orientation/EcnAffStatOrientationClasse.h"
#include "screens/orientation/EcnChoixOrientation.h"
#include "screens/orientation/KorSaisieOrientation.h"
#include "screens/orientation/SaisirMemoCorrecteur.h"
#include "screens/people/EcnLstEleve.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumStringList.h"
#include "ui/wait/Patience.h"
#include "users/DroitsSession.h"

namespace korvale {

// Points to the single object behind Contexte() from the showing of the page to its hiding, and is
// null outside that time. Code reached by hooks or by the lists tests it before reading, and a
// null context makes the lists count zero rows.
TContexteSaisieOrientation* ContexteSaisieOrientation = nullptr;
// True from the start of AfficherSaisieOrientation to the end of MasquerSaisieOrientation. It
// turns a second show or a second hide into a no-op.
bool SaisieOrientationAffichee = false;
TFicheAffichageSaisieOrientation* FicheAffichageSaisieOrientation = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageSaisieOrientation);

namespace {

// Compared with OngletCourant. On this tab the page uses the class-council rights, colours its
// title bar, hides the photo button and docks no student list.
constexpr uint8_t kOngletConseilClasse = 13;
constexpr TColor kCouleurGrise = TColor(0xE2E2E2);
constexpr TColor kCouleurTitreConseil = TColor(0xF8AB11);  // RGB 11ABF8, the class-council display
// Starting row height for the lists and the rank panels, which must agree for the numbers to face
// their rows. AdapterListes later replaces both with the height of the window's size class.
constexpr int32_t kHauteurLigne = 19;
constexpr int32_t kGenrePhotoOrientation = 9;  // the photo window's slot of this page

// The object is built on the first call and keeps the same address until the program ends.
// Reloading overwrites its contents in place, so the pointer ContexteSaisieOrientation stays valid
// across refreshes, but a reference to its student vector would see the contents change.
TContexteSaisieOrientation& Contexte() {
  static TContexteSaisieOrientation contexte;
  return contexte;
}

using C = TColonneOrientation;

// Default width, title key and fallback title shared by the columns of the same sort in several
// lists. A title changed in a model therefore changes in each list built from it.
struct TModeleColonne {
  const char* Suffixe;
  int32_t Largeur;
  C Colonne;
  const char* Cle;
  const char* Titre;
};
const TModeleColonne kOrientation{"", 90, C::OrientationUneLigne, "EcnAffOrientationColOrientation", "Orientation"};
const TModeleColonne kType{"", 90, C::Nature, "EcnAffOrientationColType", "Type"};
// The literal is cut after the escape because a C++ hex escape takes as many hex digits as follow
// it: without the cut, the "c" of "cialit" would be read as part of the character code. The same
// cut appears below before a "c", an "e" or an "f".
const TModeleColonne kSpecialite{"", 160, C::Specialite, "EcnAffOrientationColSpecialite", "Sp\xC3\xA9" "cialit\xC3\xA9"};
const TModeleColonne kOptions{"", 100, C::Option, "EcnAffOrientationColOptions", "Options"};
const TModeleColonne kCommentaire{"", 100, C::Commentaire, "EcnAffOrientationColCommentaire", "Commentaire"};
const TModeleColonne kEtablissement{"", 160, C::Etablissement, "EcnAffOrientationColEtabAccueil", "Etab accueil"};
const TModeleColonne kZone{"", 100, C::Zone, "EcnAffOrientationColZone", "Zone"};

// A column named `nom` after a model, `largeur` wide (0: the model's width).
TColonneListeOrientation Colonne(const std::string& nom, const TModeleColonne& m, C colonne, int32_t largeur = 0) {
  // The kind is passed by the caller because one model can serve two kinds: kOrientation is used
  // with C::Orientation in the four-row lists and C::OrientationUneLigne in the single-row ones.
  // For the width, kOptions gives 100 by default, while the request lists pass 160 and get 160.
  return {nom, largeur > 0 ? largeur : m.Largeur, colonne, m.Cle, m.Titre};
}

// The request lists: orientation, type, speciality, option, comment ("DF1..." or "DF2...").
std::vector<TColonneListeOrientation> ColonnesDemandes(const std::string& df) {
  // DonnerBulleOrientation compares against the names built here, such as "DF1Commentaire" or
  // "DF2Libelle", so a renamed suffix silently loses its hint. Five columns over four rows is also
  // the shape by which AdapterListes picks the request widths.
  return {Colonne(df + "Libelle", kOrientation, C::Orientation), Colonne(df + "Nature", kType, C::Nature),
          Colonne(df + "Specialite", kSpecialite, C::Specialite), Colonne(df + "Option", kOptions, C::Option, 160),
          Colonne(df + "Commentaire", kCommentaire, C::Commentaire, 320)};
}
// The single-row lists of the final phase and after: orientation, type, speciality, option, host
// establishment, zone.
std::vector<TColonneListeOrientation> ColonnesDecision(const std::string& p) {
  // The prefix keeps the names of the three lists apart: "DC0", "DD0" and "OE0" are all
  // orientation columns. Having six columns is what makes AdapterListes apply the decision widths,
  // so adding or removing a column here means changing that test too.
  return {Colonne(p + "0", kOrientation, C::OrientationUneLigne), Colonne(p + "1", kType, C::Nature),
          Colonne(p + "2", kSpecialite, C::Specialite),           Colonne(p + "3", kOptions, C::Option),
          Colonne(p + "5", kEtablissement, C::Etablissement),     Colonne(p + "6", kZone, C::Zone)};
}
TColonneListeOrientation ColonneReponse(const std::string& nom) {
  // A list holding just this column is recognised as an answer list by its column count of 1:
  // ActualiserListes then withholds deletion, and AdapterListes leaves the width at 35.
  return {nom, 35, C::Reponse, "EcnAffOrientationColRep", "R\xC3\xA9p."};
}

// A request list and its answer list carry the same Genre because they are two views of the same
// orientation rows; that shared value is what links their selections. Each list name must also be
// the name of a control in the form description, since the constructor looks the controls up by
// it. The position in this vector is the index used for Listes and gestions_.
std::vector<TListeOrientation> ConstruireListesOrientation() {
  return {
      {"ListeDemandeFamilleT2", GOE_DemandeFamillePhase1, 4, ColonnesDemandes("DF1")},
      {"ListeReponseT2", GOE_DemandeFamillePhase1, 4, {ColonneReponse("DF1AvisDuConseil")}},
      {"ListeAvisConseil", GOE_AvisConseil, 1,
       {Colonne("0", kOrientation, C::OrientationUneLigne), Colonne("1", kType, C::Nature),
        Colonne("2", kSpecialite, C::Specialite), Colonne("3", kOptions, C::Option),
        Colonne("3_1", kCommentaire, C::Commentaire)}},
      {"ListeDemandeFamilleT3", GOE_DemandeFamillePhase2, 4, ColonnesDemandes("DF2")},
      {"ListeReponseT3", GOE_DemandeFamillePhase2, 4, {ColonneReponse("DF2AvisDuConseil")}},
      {"ListeDecisionConseil", GOE_DecisionConseil, 1, ColonnesDecision("DC")},
      {"ListeDecisionDefinitive", GOE_DecisionDefinitive, 1, ColonnesDecision("DD")},
      {"ListeOrientationEffective", GOE_OrientationEffective, 1, ColonnesDecision("OE")},
  };
}

}  // namespace

const std::vector<TListeOrientation>& ListesOrientation() {
  // Built once and never changed afterwards. The cell managers and the editor lambdas keep
  // references to its elements, and ListeDe returns pointers to them, so the vector must not be
  // rebuilt or resized while a form exists.
  static const std::vector<TListeOrientation> listes = ConstruireListesOrientation();
  return listes;
}

namespace {

// On this page, kind 3 is read as the selected classes and kind 5 as the selected students.
std::vector<uint32_t> SelectionAnnexe(uint8_t genre) { return DonnerSelectionListeAnnexe(genre); }

// First day of the school year. Callers pair it with this value plus 364, which makes a period of
// 365 days counting both ends.
double DebutAnnee() { return ParametresBase().DebutAnneeScolaire; }

// The class of a student over the school year (the membership with the latest end).
uint32_t ClasseDeLAnnee(uint32_t eleve) { return DonnerDerniereClasseDeEleve(eleve, DebutAnnee(), DebutAnnee() + 364); }

// The classes the page works on: the selected ones, else the classes of the selected students.
std::vector<uint32_t> ClassesDuContexte(const std::vector<uint32_t>& eleves) {
  // An explicit class selection wins, even if the selected students belong elsewhere. Otherwise
  // students without a class are skipped and each class is kept once, in order of first
  // appearance: students in classes 7, 7 and 9 give {7, 9}. The order matters because the context
  // takes its class and level from the first element.
  std::vector<uint32_t> classes = SelectionAnnexe(3);
  if (!classes.empty()) return classes;
  for (const uint32_t eleve : eleves)
    if (const uint32_t c = ClasseDeLAnnee(eleve); c != 0 && std::find(classes.begin(), classes.end(), c) == classes.end())
      classes.push_back(c);
  return classes;
}

uint32_t NiveauDeClasse(uint32_t classe) {
  // Returns 0 for no class and for a missing record, the same value as a class that has no level,
  // so callers have one case to test.
  if (classe == 0 || !TableClasse().Existe(classe)) return 0;
  return CopieArticle<TArticleClasse>(TableClasse(), classe).Niveau;
}

// A table on a record (number); 0 or a missing record leaves it on no record.
bool PositionnerTable(TTableDomaine& table, uint32_t numero) {
  // Returns true only when the table now stands on the requested record. In the other cases the
  // table is moved off any record, so that a choice window opened next does not work from
  // whichever record was current before.
  if (!table.Xi()) return false;
  if (numero != 0 && table.Existe(numero) && table.RechercherParIdent(table.DonnerIdent(numero))) return true;
  PositionnerXi(table.Xi(), 1, 0);
  return false;
}
bool PositionnerNiveau(uint32_t niveau) { return PositionnerTable(TableNiveau(), niveau); }

// Handed as a callback to the functions that delete rows, apply an orientation or change the
// appeal, so that they can ask for confirmation without opening a window themselves. Any reply
// other than yes counts as a refusal.
bool Question(const std::string& texte) {
  return AfficherMessage(true, TexteEcranVersBase(texte), "", kmConfirmation, 1 | 2) == reponseOui;
}

// Whether a student of the selection has no row at (kind, rank).
bool LigneAbsentePourSelection(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang) {
  // The entries use this to refuse a change unless all the selected students have the row, since
  // ModifierLignes changes existing rows and creates none. An empty selection gives false, which
  // is why callers test for it first.
  for (const uint32_t eleve : eleves)
    if (DonnerLigneOrientationEleve(eleve, genre, rang) == 0) return true;
  return false;
}
// The value of a field of the rows at (kind, rank): true when every student's is the same (a
// missing row holds 0); `valeur` then holds it.
bool ChampIdentique(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang,
                    uint32_t TArticleOrientationEleve::*champ, uint32_t& valeur) {
  // Values 12 and 12 return true with valeur at 12. A student at 12 followed by one without a row
  // compares 0 with 12 and returns false. If no student has the row, the result is true with 0. An
  // empty selection returns false because the flag was never cleared. After a false result, valeur
  // holds just the last value accepted and must not be used.
  bool premier = true;
  for (const uint32_t eleve : eleves) {
    const uint32_t l = DonnerLigneOrientationEleve(eleve, genre, rang);
    const uint32_t v = l == 0 ? 0 : ChampPacke(CopieArticle<TArticleOrientationEleve>(TableOrientationEleve(), l), champ);
    if (!premier && v != valeur) return false;
    valeur = v;
    premier = false;
  }
  return !premier;
}
// Changes each student's row at (kind, rank) that exists; the row is written when `changer` says so.
void ModifierLignes(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang,
                    const std::function<bool(TArticleOrientationEleve&)>& changer) {
  // Works on a copy of each row: the callback edits the copy, and returning false leaves the
  // stored row untouched. Students without a row at this rank are passed over.
  TTableDomaine& t = TableOrientationEleve();
  for (const uint32_t eleve : eleves) {
    const uint32_t l = DonnerLigneOrientationEleve(eleve, genre, rang);
    if (l == 0) continue;
    TArticleOrientationEleve a = CopieArticle<TArticleOrientationEleve>(t, l);
    if (!changer(a)) continue;
    // The origin of the entry is stamped after the callback, and on the rows really written, so
    // the individual entries do not have to set it.
    a.Origine = DonnerOrigineSaisieOrientation();
    // The write function acts on the table's current record, hence the call through SurReference,
    // which runs it on row l.
    t.SurReference(l, [&a] { return ModifierOrientationEleveCourante(a); });
  }
}

// The page's cells from the orientation rows of the selected students: data row N is rank N.
class TGestionCellulesOrientation : public TGestionAffichageEnMemoire {
 public:
  // Holds references, not copies: the list description lives in the static table and the form owns
  // this manager, so both outlast it. The base class needs its column names at construction, which
  // is why a lambda collects them inside the initialiser list.
  TGestionCellulesOrientation(const TListeOrientation& liste, const TFicheAffichageSaisieOrientation& fiche)
      : TGestionAffichageEnMemoire([&liste] {
          std::vector<std::string> noms;
          for (const TColonneListeOrientation& c : liste.Colonnes) noms.push_back(c.Nom);
          if (noms.size() == 1) noms.push_back(noms[0]);  // the manager sorts on two columns
          return noms;
        }()),
        liste_(liste),
        fiche_(fiche) {}
  // Without a context the lists have no rows, so nothing is drawn from students that are no longer
  // loaded. With one, the count is fixed by the list, 4 or 1, whether or not the students have
  // rows.
  void CompterLignes() override { NombreLignes = ContexteSaisieOrientation != nullptr ? liste_.Lignes : 0; }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    // Cellule works in screen text while the manager expects the database encoding.
    texte = TexteEcranVersBase(Cellule(nom, position).Texte);
  }
  TCelluleOrientation Cellule(const std::string& nom, uint32_t position) const {
    const TContexteSaisieOrientation* c = ContexteSaisieOrientation;
    // Positions count from 1. One outside the list, or a column name the list does not know, gives
    // a default cell, not an error.
    if (c == nullptr || position < 1 || int32_t(position) > liste_.Lignes) return {};
    for (const TColonneListeOrientation& colonne : liste_.Colonnes)
      if (colonne.Nom == nom) {
        // The selection is compared by kind and rank, not by list, so a request row and its answer
        // row are both drawn as selected.
        const bool selectionnee = fiche_.GenreSelectionne == liste_.Genre && fiche_.RangSelectionne == int32_t(position);
        return DonnerCelluleOrientation(c->Eleves, liste_.Genre, int32_t(position), colonne.Colonne, c->Niveau,
                                        selectionnee, c->Ecarts);
      }
    return {};
  }

 private:
  const TListeOrientation& liste_;
  const TFicheAffichageSaisieOrientation& fiche_;
};

// ---------------------------------------------------------------- the description

// A caption label and its value label on one line of a year panel.
void LigneInfos(TDescriptionFiche& d, const std::string& parent, const std::string& panneau, const char* cle,
                const char* titre, const std::string& valeur) {
  // The caption label is named after the value label with "Lbl" in front: "LabelClasse" gets
  // "LblLabelClasse". The value names must therefore be unique on the form. The value label starts
  // empty, and AfficherInfosEleve fills it through the pointer the constructor finds by that name.
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  d.push_back({panneau, "TPanel", parent, Empiler(2, 6).Taille(TPlacement::Reste, 15), {}, {}, clWhite, 0, plat});
  d.push_back({"Lbl" + valeur, "TLabel", panneau, EmpilerLigne(0, 0).Taille(0, 15), {cle, titre},
               TPoliceFiche(8, fsBold)});
  d.push_back({valeur, "TLabel", panneau, EmpilerLigne(4, 0).Taille(0, 15), {}, {}});
}

// A list with the caption on its left, on one line of its group.
void LigneListe(TDescriptionFiche& d, const std::string& parent, const std::string& ligne, const char* cle,
                const char* titre, const std::vector<std::string>& listes, int32_t ecart) {
  // Adds a line panel, its caption and one or two lists. Two is the limit, because the rank panels
  // put before the second list take their names from the line and would be repeated for a third.
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  d.push_back({ligne, "TPanel", parent, Empiler(ecart, 6), {}, {}, clWhite, 0, plat});
  d.push_back({"Lbl" + ligne, "TLabel", ligne, EmpilerLigne(0, 0).Taille(135, 15), {cle, titre}});
  // The gap also tells which list is being placed. The first list goes in at 4 and sets the gap to
  // 16; the second sees 16, fills that space with a rank strip 16 wide and then takes a gap of 0,
  // so it touches the strip.
  int32_t ecartListe = 4;
  for (const std::string& nom : listes) {
    // Between a request list and its answers, the rank of each row: a blank head over the title
    // row, then "1" to "4" (their heights follow the lists' row height).
    if (ecartListe == 16) {
      const std::string rangs = "PanelRangs" + ligne;
      d.push_back({rangs, "TPanel", ligne, EmpilerLigne(0, 0).Taille(16, 0), {}, {}, clWhite, 0, plat});
      // Five panels are made, with names such as "PanelRangsLigneDemandesT2_0" to
      // "PanelRangsLigneDemandesT2_4". AdapterListes rebuilds these names to resize the panels, so
      // the naming and the count must stay the same in both places.
      for (int32_t r = 0; r <= 4; ++r)
        d.push_back({rangs + "_" + std::to_string(r), "TPanel", rangs, Empiler(r == 0 ? 2 : 1, 0).Taille(16, kHauteurLigne),
                     {"", r == 0 ? "" : std::to_string(r)}, TPoliceFiche(8, fsBold), clWhite, 0, plat});
      ecartListe = 0;
    }
    // The lists all share the same handlers, which tell them apart by looking up the sender with
    // ListeDe. The handler names must exist as keys in GestionnairesSaisieOrientation.
    d.push_back({nom, "TLumStringList", ligne, EmpilerLigne(ecartListe, 0), {}, {}, clNone, 0,
                 {{"DefaultRowHeight", std::to_string(kHauteurLigne)}, {"FixedRows", "1"}, {"ScrollBars", "ssNone"}},
                 {{"SurSelection", "ListeSurSelection"},
                  {"OnMouseMove", "ListeMouseMove"},
                  {"SurRequeteSuppression", "ListeSurRequeteSuppression"},
                  {"SurSuppression", "ListeSurSuppression"},
                  {"SurAccederInfoFantome", "ListeSurAccederInfoFantome"}}});
    ecartListe = 16;
  }
}

TDescriptionFiche ConstruireDescriptionSaisieOrientation() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  // A row names its parent, and parents are listed before their children. PanelRecapitulatifClasse
  // starts hidden because it shares its parent with the student panels and the scroll box:
  // Actualiser shows one side or the other.
  TDescriptionFiche d = {
      {"FicheAffichageSaisieOrientation", "TForm", "", Bornes(0, 0, 900, 640), {"", "Orientation"},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelAffichageOrientation", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
       clWhite, 0, plat, {{"OnResize", "PanelAffichageOrientationResize"}}},
      {"PanelTitreOrientation", "TLumPanel", "PanelAffichageOrientation", Empiler(1, 5).Taille(TPlacement::Reste, 20),
       {"", "Orientation de"}, TPoliceFiche(9, fsBold, "Arial"), clWhite, 0,
       {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
      {"BtnPhoto", "TLumSpeedButton", "PanelTitreOrientation", Aligner(alRight, 22), {}, {}, clNone, 0,
       {{"GroupIndex", "9"}, {"AllowAllUp", "True"}}, {{"OnClick", "BtnPhotoClick"}}},
      {"PanelFenetreOrientation", "TPanel", "PanelAffichageOrientation",
       Empiler(2, 5).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWhite, 0, plat},
      {"PanelRecapitulatifClasse", "TPanel", "PanelFenetreOrientation",
       Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWhite, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"PanelsInfosEleve", "TPanel", "PanelFenetreOrientation", Empiler().Taille(TPlacement::Reste, 100), {}, {},
       clWhite, 0, plat},
      {"PanelAnneePrecedente", "TPanel", "PanelsInfosEleve", EmpilerLigne(0, 0).Taille(TPlacement::Reste, TPlacement::Reste),
       {}, {}, clWhite, 0, {{"BevelOuter", "bvLowered"}}},
      {"PanelTitreAP", "TPanel", "PanelAnneePrecedente", Empiler(1, 1).Taille(TPlacement::Reste, 17),
       {"EcnAffOrientationTitreAP", "ANNEE PRECEDENTE"}, TPoliceFiche(8, fsBold), TColor(0xEFEFEF), 0, plat},
  };
  LigneInfos(d, "PanelAnneePrecedente", "PanelClasseAP", "EcnAffOrientationClasse", "Classe :", "LabelClasseAP");
  LigneInfos(d, "PanelAnneePrecedente", "PanelFormationAP", "EcnAffOrientationFormation", "Formation :",
             "LabelFormationAP");
  LigneInfos(d, "PanelAnneePrecedente", "PanelOptionsAP", "EcnAffOrientationOptions", "Options :", "LabelOptionsAP");
  LigneInfos(d, "PanelAnneePrecedente", "PanelEtablissement", "EcnAffOrientationEtablissement", "Etablissement :",
             "LabelEtab");
  d.push_back({"PanelAnneeEnCours", "TPanel", "PanelsInfosEleve",
               EmpilerLigne(4, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWhite, 0,
               {{"BevelOuter", "bvLowered"}}});
  d.push_back({"PanelTitre", "TPanel", "PanelAnneeEnCours", Empiler(1, 1).Taille(TPlacement::Reste, 17),
               {"EcnAffOrientationTitre", "ANNEE EN COURS"}, TPoliceFiche(8, fsBold), TColor(0xEFEFEF), 0, plat});
  LigneInfos(d, "PanelAnneeEnCours", "PanelClasse", "EcnAffOrientationClasse", "Classe :", "LabelClasse");
  LigneInfos(d, "PanelAnneeEnCours", "PanelFormation", "EcnAffOrientationFormation", "Formation :", "LabelFormation");
  LigneInfos(d, "PanelAnneeEnCours", "PanelAbsence", "EcnAffOrientationAbs", "Abs :", "LabelAbsence");
  LigneInfos(d, "PanelAnneeEnCours", "PanelOptions", "EcnAffOrientationOptions", "Options :", "LabelOptions");

  d.push_back({"ScrollBox1", "TScrollBox", "PanelFenetreOrientation",
               Empiler(4, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWhite, 0, {}});
  d.push_back({"PanelListes", "TPanel", "ScrollBox1", Empiler(0, 0), {}, {}, clWhite, 0, plat});
  d.push_back({"GroupBoxT2", "TGroupBox", "PanelListes", Empiler(0, 0), {"EcnAffOrientationT2", "Trimestre 2"},
               TPoliceFiche(8, fsBold), clWhite, 0, {}});
  LigneListe(d, "GroupBoxT2", "LigneDemandesT2", "EcnAffOrientationDemandesFamille", "Demandes de la famille",
             {"ListeDemandeFamilleT2", "ListeReponseT2"}, 18);
  LigneListe(d, "GroupBoxT2", "LigneAvisConseil", "EcnAffOrientationAvisConseil", "Avis du conseil",
             {"ListeAvisConseil"}, 6);
  d.push_back({"PanelReport", "TPanel", "PanelListes", Empiler(4, 0), {}, {}, clWhite, 0, plat});
  d.push_back({"BtnReport", "TButton", "PanelReport", EmpilerLigne(116, 0).Taille(300, 23),
               {"KorMenusEcnAffOrientationReportTrimestriel", "Reporter les demandes du trimestre 2"}, {}, clNone, 0, {},
               {{"OnClick", "PanelReportClick"}}});
  d.push_back({"GroupBoxT3", "TGroupBox", "PanelListes", Empiler(4, 0), {"EcnAffOrientationT3", "Trimestre 3"},
               TPoliceFiche(8, fsBold), clWhite, 0, {}});
  LigneListe(d, "GroupBoxT3", "LigneDemandesT3", "EcnAffOrientationDemandesFamille", "Demandes de la famille",
             {"ListeDemandeFamilleT3", "ListeReponseT3"}, 18);
  LigneListe(d, "GroupBoxT3", "LigneDecisionConseil", "EcnAffOrientationDecisionConseil", "D\xC3\xA9" "cision du conseil",
             {"ListeDecisionConseil"}, 6);
  // The appeal box sits in the same group as the definitive decision because it commands it: that
  // list accepts entries only while the box is ticked.
  d.push_back({"GroupBoxAppel", "TGroupBox", "PanelListes", Empiler(4, 0), {}, {}, clWhite, 0, {}});
  d.push_back({"CBAppel", "TCheckBox", "GroupBoxAppel", Empiler(16, 6), {"EcnAffOrientationAppel", "Appel"}, {},
               clNone, 0, {}, {{"OnClick", "CBAppelClick"}}});
  LigneListe(d, "GroupBoxAppel", "LigneDecisionDefinitive", "EcnAffOrientationDecisionDefinitive",
             "D\xC3\xA9" "cision d\xC3\xA9" "finitive :", {"ListeDecisionDefinitive"}, 4);
  d.push_back({"PanelOrientationEffective", "TPanel", "PanelListes", Empiler(4, 0), {}, {}, clWhite, 0, plat});
  LigneListe(d, "PanelOrientationEffective", "LigneOrientationEffective", "EcnAffOrientationOrientationEffective",
             "Orientation effective :", {"ListeOrientationEffective"}, 4);
  return d;
}

const TDescriptionFiche& DescriptionSaisieOrientation() {
  // Built once, then used both by the constructor and by the registration in
  // InitialiserAffichageSaisieOrientation, so both work from the same description.
  static const TDescriptionFiche d = ConstruireDescriptionSaisieOrientation();
  return d;
}

const TGestionnairesFiche& GestionnairesSaisieOrientation() {
  using F = TFicheAffichageSaisieOrientation;
  // The keys are the handler names written as strings in the form description. The compiler cannot
  // check that link, so a renamed handler must be changed in both places.
  static const TGestionnairesFiche g = {
      {"PanelAffichageOrientationResize", &F::PanelAffichageOrientationResize},
      {"CBAppelClick", &F::CBAppelClick},
      {"PanelReportClick", &F::PanelReportClick},
      {"BtnPhotoClick", &F::BtnPhotoClick},
      {"ListeSurSelection", &F::ListeSurSelection},
      {"ListeMouseMove", &F::ListeMouseMove},
      {"ListeSurRequeteSuppression", &F::ListeSurRequeteSuppression},
      {"ListeSurSuppression", &F::ListeSurSuppression},
      {"ListeSurAccederInfoFantome", &F::ListeSurAccederInfoFantome},
  };
  return g;
}

}  // namespace

// ---------------------------------------------------------------- the context

std::string DonnerTexteOptionsEleve(int32_t annee) {
  // Year 0 is the previous year and 1 the current one; anything else gives an empty text, because
  // the value indexes a two-element array. Subjects whose record no longer exists are skipped
  // without leaving a stray separator: "Latin" and "Grec" give "Latin, Grec".
  std::string texte;
  if (ContexteSaisieOrientation == nullptr || annee < 0 || annee > 1) return texte;
  for (const uint32_t matiere : ContexteSaisieOrientation->MatieresEleve[size_t(annee)]) {
    if (!TableMatiere().Existe(matiere)) continue;
    texte += (texte.empty() ? "" : ", ") + CopieArticle<TArticleMatiere>(TableMatiere(), matiere).Libelle.Lire();
  }
  return texte;
}

// Goes from the student's subjects to a record of the first-language table: a subject counts if
// its label contains "LV1" in capitals, and its code is then matched against the labels of that
// table. With several matching subjects the last match wins, as the loop goes on after a hit. No
// match gives 0.
uint32_t DonnerLV1Eleve(int32_t annee) {
  uint32_t lv1 = 0;
  if (ContexteSaisieOrientation == nullptr || annee < 0 || annee > 1 || !TableLV1().Xi()) return 0;
  for (const uint32_t matiere : ContexteSaisieOrientation->MatieresEleve[size_t(annee)]) {
    if (!TableMatiere().Existe(matiere)) continue;
    const TArticleMatiere m = CopieArticle<TArticleMatiere>(TableMatiere(), matiere);
    if (m.Libelle.Lire().find("LV1") == std::string::npos) continue;
    // At most the first 12 characters of the code are compared, and the comparison is exact. A
    // shorter or empty code is taken whole, since substr from position 0 does not throw.
    const std::string code = m.Code.Lire().substr(0, 12);
    TTableDomaine::TPosition garde(TableLV1());
    // Walking the table moves its current record, which is why a TPosition object is held around
    // it. The callback returns true on a match to end the walk, and must read the record number
    // while the table still stands there.
    TableLV1().Parcourir([&] {
      if (LV1Courante().Libelle.Lire() != code) return false;
      lv1 = TableLV1().NumeroCourant();
      return true;
    });
  }
  return lv1;
}

// Gives two sorts of hint: the full text of a comment on the comment columns, and a notice on the
// final-phase request cells that differ from the council's opinion. Other cells give an empty
// text. Comments are read for the first selected student, even when several are selected.
std::string DonnerBulleOrientation(const std::string& colonne, int32_t rang) {
  const TContexteSaisieOrientation* c = ContexteSaisieOrientation;
  if (c == nullptr || c->Eleve == 0) return {};
  const struct {
    const char* Colonne;
    uint8_t Genre;
  } commentaires[] = {{"DF1Commentaire", GOE_DemandeFamillePhase1}, {"3_1", GOE_AvisConseil},
                      {"DF2Commentaire", GOE_DemandeFamillePhase2}};
  for (const auto& k : commentaires) {
    if (colonne != k.Colonne) continue;
    // The council's opinion has a single row, so its rank is forced to 1; the request lists use
    // the row under the mouse.
    const uint32_t l = DonnerLigneOrientationEleve(c->Eleve, k.Genre, k.Genre == GOE_AvisConseil ? 1 : rang);
    if (l == 0) return {};
    const uint32_t commentaire = CopieArticle<TArticleOrientationEleve>(TableOrientationEleve(), l).Commentaire;
    return commentaire != 0 && TableCommentaire().Existe(commentaire)
               ? TexteBaseVersEcran(CopieArticle<TArticleCommentaire>(TableCommentaire(), commentaire).Texte.Lire())
               : std::string();
  }
  // The differences concern the first-ranked request alone. With Ecarts.Nature set, "DF2Nature"
  // gives the notice at rank 1 and nothing at rank 2.
  const bool differe = rang == 1 && ((colonne == "DF2Libelle" && c->Ecarts.Orientation) ||
                                     (colonne == "DF2Nature" && c->Ecarts.Nature) ||
                                     (colonne == "DF2Specialite" && c->Ecarts.Specialite) ||
                                     (colonne == "DF2Option" && c->Ecarts.Option));
  return differe ? TexteCleVersEcran("EcnAffOrientationOrientationDiffere",
                                     "Diff\xE9rent de l'avis du conseil de classe")
                 : std::string();
}

void ChargerContexteOrientation() {
  TContexteSaisieOrientation& c = Contexte();
  const std::vector<uint32_t> eleves = SelectionAnnexe(5);
  // The whole context is reset before it is filled. The subject lists are appended to below, so
  // without this the previous student's subjects would remain in front of the new ones.
  c = TContexteSaisieOrientation{};
  c.Eleves = eleves;
  const std::vector<uint32_t> classes = ClassesDuContexte(eleves);
  // The first class alone gives the level. Actualiser turns away several students spread over
  // classes without a common level before it loads the context.
  c.Classe = classes.empty() ? 0 : classes[0];
  c.Niveau = NiveauDeClasse(c.Classe);
  if (!eleves.empty() && TableEleve().Existe(eleves[0])) {
    // The first selected student stands for the selection in the information panel, the hints and
    // the deletion test. If its record is missing, Eleve stays 0 and those uses give nothing.
    c.Eleve = eleves[0];
    // The block needs the student table on this student: EleveCourant reads the current record,
    // and the absence calculation is given a period but no student.
    TableEleve().SurReference(c.Eleve, [&c] {
      const TArticleEleve& e = EleveCourant();
      c.FormationPrecedente = e.MEFPrecedent;
      c.Formation = e.MEFCourant;
      c.Appel = e.Appel;
      c.Absences = CalculerAbsencesPeriode(false, DebutAnnee(), DebutAnnee() + 364);
      return true;
    });
    // Index 0 collects the previous year's subjects and index 1 the current year's. The callback
    // returns false so that the walk goes on through all of them.
    for (uint8_t annee = 0; annee < 2; ++annee) {
      TTableDomaine::TPosition garde(TableRelationMatiereEleve());
      ParcourirMatieresDeEleve(c.Eleve, annee, [&c, annee] {
        c.MatieresEleve[annee].push_back(RelationMatiereEleveCourante().Matiere);
        return false;
      });
    }
  }
  // Computed over the whole selection, and last, because it needs the level found above.
  c.Ecarts = CalculerEcartsAvisDemande(eleves, c.Niveau);
}

// Called before an orientation is chosen. When it returns true the class has a level and the level
// table stands on it. It may open a choice window and write to the class, so it is more than a
// test.
bool VerifierNiveauClassePourSaisie() {
  TFicheAffichageSaisieOrientation* f = FicheAffichageSaisieOrientation;
  if (f == nullptr || !f->Autorise || ContexteSaisieOrientation == nullptr) return false;
  const uint32_t classe = ContexteSaisieOrientation->Classe;
  if (classe == 0 || !TableClasse().Existe(classe)) return false;
  const uint32_t niveau = NiveauDeClasse(classe);
  // A class with a level goes straight to positioning the table. Without a level, a teacher
  // session stops here, and the message is shown just to a teacher without restriction; other
  // users go on to choose a level.
  if (niveau != 0 || EstModeProfesseur()) {
    if (niveau == 0) {
      if (EstProfesseurConnecteSansRestriction())
        AfficherMessage(true, TexteEcranVersBase(TexteCleVersEcran("EcnAffOrientationSaisieImpossible",
                                                                   "Saisie impossible : la classe n'a pas de niveau")),
                        "", kmInformation, bmOk);
      return false;
    }
    return PositionnerNiveau(niveau);
  }
  // A class without level: the user gives it one, the list's first row cancelling.
  if (!ChoisirNiveau()) return false;
  const uint32_t choisi = DonnerNumeroChoisi();
  // The row number is tested as well as the choice itself, because the cancelling first row is
  // still a row the user can pick. The level's existence is checked before it is written to the
  // class.
  if (LigneDeNumeroSelection(choisi) <= 1 || !TableNiveau().Existe(choisi)) return false;
  // The level is stored on the class record, so it then holds for all the students of that class,
  // not just those selected.
  if (!TableClasse().SurReference(classe, [choisi] { return ModifierNiveauClasse(choisi); })) return false;
  // The loaded context is brought up to date by hand, as it was read while the class still had no
  // level.
  ContexteSaisieOrientation->Niveau = choisi;
  return PositionnerNiveau(choisi);
}

// ---------------------------------------------------------------- the form

TFicheAffichageSaisieOrientation::TFicheAffichageSaisieOrientation(TComponent* AOwner) : TForm(AOwner) {
  // Creates the controls, so it must come before the lookups below, which find them by the names
  // given in the description.
  ConstruireFiche(*this, DescriptionSaisieOrientation(), GestionnairesSaisieOrientation());
  PanelAffichageOrientation = &ControleFiche<TLumPanel>(*this, "PanelAffichageOrientation");
  PanelTitreOrientation = &ControleFiche<TLumPanel>(*this, "PanelTitreOrientation");
  PanelFenetreOrientation = &ControleFiche<TPanel>(*this, "PanelFenetreOrientation");
  PanelRecapitulatifClasse = &ControleFiche<TPanel>(*this, "PanelRecapitulatifClasse");
  PanelsInfosEleve = &ControleFiche<TPanel>(*this, "PanelsInfosEleve");
  PanelEtablissement = &ControleFiche<TPanel>(*this, "PanelEtablissement");
  LabelClasse = &ControleFiche<TLabel>(*this, "LabelClasse");
  LabelFormation = &ControleFiche<TLabel>(*this, "LabelFormation");
  LabelAbsence = &ControleFiche<TLabel>(*this, "LabelAbsence");
  LabelOptions = &ControleFiche<TLabel>(*this, "LabelOptions");
  LabelClasseAP = &ControleFiche<TLabel>(*this, "LabelClasseAP");
  LabelFormationAP = &ControleFiche<TLabel>(*this, "LabelFormationAP");
  LabelOptionsAP = &ControleFiche<TLabel>(*this, "LabelOptionsAP");
  LabelEtab = &ControleFiche<TLabel>(*this, "LabelEtab");
  ScrollBox1 = &ControleFiche<TScrollBox>(*this, "ScrollBox1");
  GroupBoxT2 = &ControleFiche<TGroupBox>(*this, "GroupBoxT2");
  GroupBoxT3 = &ControleFiche<TGroupBox>(*this, "GroupBoxT3");
  GroupBoxAppel = &ControleFiche<TGroupBox>(*this, "GroupBoxAppel");
  PanelReport = &ControleFiche<TPanel>(*this, "PanelReport");
  PanelOrientationEffective = &ControleFiche<TPanel>(*this, "PanelOrientationEffective");
  BtnReport = &ControleFiche<TButton>(*this, "BtnReport");
  CBAppel = &ControleFiche<TCheckBox>(*this, "CBAppel");
  // Needed for the third state, which ActualiserListes sets when the selected students do not all
  // have the same appeal flag.
  CBAppel->AllowGrayed = true;
  BtnPhoto = &ControleFiche<TLumSpeedButton>(*this, "BtnPhoto");
  BtnPhoto->Hint = TexteCleVersEcran("EcnAffOrientationPhotoEleve", "Photo de l'\xE9l\xE8ve ");
  PreparerBoutonPhoto(*BtnPhoto);
  const bool conseil = OngletCourant == kOngletConseilClasse;
  // A starting value from the general rights. When a single student is shown, Actualiser replaces
  // it with that student's own right.
  Autorise = conseil ? AvecDroitCDCSaisieOrientation() : AvecDroitSaisieOrientation();
  // On these two tabs the page follows whatever the side list shows. On the others
  // DockerSelectionEleves puts the classes there itself.
  ModeSelection = OngletCourant == 1 || OngletCourant == 12;
  PanelTitreOrientation->SetColor(conseil ? kCouleurTitreConseil : clWhite);
  // Listes and gestions_ are filled in the order of ListesOrientation, so one index reaches the
  // description, the control and the manager of a list. DeclarerColonnes reads all three at i and
  // must therefore run after both additions.
  for (size_t i = 0; i < ListesOrientation().size(); ++i) {
    Listes.push_back(&ControleFiche<TLumStringList>(*this, ListesOrientation()[i].Nom));
    gestions_.push_back(std::make_unique<TGestionCellulesOrientation>(ListesOrientation()[i], *this));
    DeclarerColonnes(i);
  }
}

// The button given to PreparerBoutonPhoto is withdrawn here, while it still exists: a destructor's
// body runs before the base class and its controls are destroyed.
TFicheAffichageSaisieOrientation::~TFicheAffichageSaisieOrientation() { RetirerBoutonPhoto(BtnPhoto); }

// The lists' font, row height and column widths by the window's size class; the rank panels
// follow the row height.
void TFicheAffichageSaisieOrientation::AdapterListes() {
  const bool conseil = OngletCourant == kOngletConseilClasse;
  const TLumStringList& demandes = Liste("ListeDemandeFamilleT2");
  // The sizes are worked out once, from the page width and the line width of one request list, and
  // then applied to all the lists so that they stay aligned.
  const TTaillesListesOrientation t = DonnerTaillesListesOrientation(
      ClasseLargeurFenetre, ModeSelection, conseil, PanelAffichageOrientation->Width(), demandes.ListLineWidth());
  for (size_t i = 0; i < Listes.size(); ++i) {
    TLumStringList& l = *Listes[i];
    const TListeOrientation& modele = ListesOrientation()[i];
    // The font is replaced only when its size changes. It is also copied to the canvas, which the
    // cell preparation draws with.
    if (l.Font().Size() != t.Police) {
      TFont f = l.Font();
      f.SetSize(t.Police);
      l.SetFont(f);
      l.Canvas().Font = f;
    }
    l.SetDefaultRowHeight(t.HauteurLigne);
    // The width set is picked from the list's shape: 5 columns on 4 rows are requests, 5 columns
    // on 1 row the council's opinion, 6 columns a decision. Answer lists fall to the empty vector
    // and keep their width. The expression yields a temporary, which the const reference keeps
    // alive to the end of the loop body.
    const std::vector<int32_t>& largeurs = modele.Colonnes.size() == 5 && modele.Lignes == 4 ? t.Demandes
                                           : modele.Colonnes.size() == 5                  ? t.Avis
                                           : modele.Colonnes.size() == 6                  ? t.Decision
                                                                                          : std::vector<int32_t>{};
    // Bounded by both sizes, so a shorter set of widths leaves the remaining columns as they are.
    for (size_t c = 0; c < largeurs.size() && c < modele.Colonnes.size(); ++c)
      l.DefinirLargeurColonneParNom(modele.Colonnes[c].Nom, largeurs[c]);
  }
  // Only the two request lines have rank panels. They take the new row height along with the
  // lists, otherwise the figures 1 to 4 would drift away from their rows.
  for (const char* ligne : {"LigneDemandesT2", "LigneDemandesT3"})
    for (int32_t r = 0; r <= 4; ++r)
      DefinirTailleEmpilee(*this, ControleFiche<TPanel>(*this, std::string("PanelRangs") + ligne + "_" + std::to_string(r)),
                           16, t.HauteurLigne);
}

void TFicheAffichageSaisieOrientation::BtnPhotoClick() {
  const std::vector<uint32_t> eleves = SelectionAnnexe(5);
  // With no student selected the photo window is given 0.
  BasculerFichePhoto(*BtnPhoto, eleves.empty() ? 0 : eleves[0], kGenrePhotoOrientation);
}

// The photo button shows outside the class-council display, usable with the photo right; the
// floating window follows the first selected student.
void TFicheAffichageSaisieOrientation::ActualiserPhoto(const std::vector<uint32_t>& eleves) {
  BtnPhoto->SetVisible(OngletCourant != kOngletConseilClasse && !ModeRecapitulatif);
  BtnPhoto->SetEnabled(AvecDroitPhotosEleves());
  if (OngletCourant == kOngletConseilClasse || !FichePhotoCreee()) return;
  // The button copies the window's state, so it comes up again when the window was closed by other
  // means than the button.
  if (const TEtatFichePhoto* etat = EtatFichePhoto(kGenrePhotoOrientation)) BtnPhoto->SetDown(etat->Affichee);
  // In recap mode the page is about classes, so the window gets 0 instead of a student.
  AfficherFichePhoto(eleves.empty() || ModeRecapitulatif ? 0 : eleves[0], kGenrePhotoOrientation);
}

TLumStringList& TFicheAffichageSaisieOrientation::Liste(const std::string& nom) const {
  for (size_t i = 0; i < Listes.size(); ++i)
    if (nom == ListesOrientation()[i].Nom) return *Listes[i];
  // The names asked for are literals in this code, so reaching this point means a list was renamed
  // in one place and not in the other.
  throw std::invalid_argument("no orientation list " + nom);
}

const TListeOrientation* TFicheAffichageSaisieOrientation::ListeDe(const TLumCustomAbstractList* liste) const {
  for (size_t i = 0; i < Listes.size(); ++i)
    if (Listes[i] == liste) return &ListesOrientation()[i];
  // Null for a sender that is not one of the page's lists; the list handlers test for it before
  // using the description.
  return nullptr;
}

void TFicheAffichageSaisieOrientation::DeclarerColonnes(size_t indice) {
  const TListeOrientation& modele = ListesOrientation()[indice];
  TLumStringList& liste = *Listes[indice];
  // The cast holds because the constructor puts nothing but TGestionCellulesOrientation objects
  // into gestions_.
  auto* gestion = static_cast<TGestionCellulesOrientation*>(gestions_[indice].get());
  std::vector<TColonneTexte> colonnes;
  for (const TColonneListeOrientation& c : modele.Colonnes)
    colonnes.push_back({c.Nom, c.Largeur, c.Cle, c.Titre, false, DT_CENTER, DT_LEFT});
  TOptionsColonnesTexte options;
  options.PreparerTitre = [](TCanvas& canvas) { canvas.Font.Style = fsBold; };
  // Colours and style are set on each call, in both directions, because the canvas passes from
  // cell to cell and would otherwise keep the red or grey of the previous one. The captured
  // pointer is to a manager owned by the form.
  options.PreparerCellule = [gestion](TCanvas& canvas, const std::string& colonne, uint32_t position) {
    const TCelluleOrientation c = gestion->Cellule(colonne, position);
    canvas.Brush.Color = c.Grise ? kCouleurGrise : clWhite;
    canvas.Font.Color = c.Rouge ? clRed : clBlack;
    canvas.Font.Style = 0;
  };
  // Every cell entry is a modal choice; the list never edits in place.
  options.Editeur = [this, &modele](TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation&, bool& continuer) {
    // Set before any test, so that the early return below also refuses the in-place editor.
    continuer = false;
    // Turns a grid row into a rank: with one title row, row 1 gives 1 - 1 + 1 = 1 and the title
    // row gives 0, which is refused below.
    const int32_t rang = row - l->FixedRows() + 1;
    std::string nom;
    // Positions count from 1 while col counts from 0. The column is then identified by name, not
    // by its place in the description.
    l->DonnerNomColonne(l->DonnerColonneAPosition(col + 1), nom);
    const auto colonne = std::find_if(modele.Colonnes.begin(), modele.Colonnes.end(),
                                      [&nom](const TColonneListeOrientation& c) { return c.Nom == nom; });
    if (colonne == modele.Colonnes.end() || rang < 1 || rang > modele.Lignes) return;
    // The type column has no entry of its own and does nothing. The establishment and zone entries
    // receive no rank because they work on rank 1 alone.
    switch (colonne->Colonne) {
      case C::Orientation:
      case C::OrientationUneLigne: SaisirOrientationLigne(modele.Genre, rang); break;
      case C::Specialite: SaisirSpecialiteLigne(modele.Genre, rang); break;
      case C::Option: SaisirOptionLigne(modele.Genre, rang); break;
      case C::Commentaire: SaisirCommentaireLigne(*l, modele.Genre, rang); break;
      case C::Reponse: SaisirReponseLigne(modele.Genre, rang); break;
      case C::Etablissement: SaisirEtablissementLigne(modele.Genre); break;
      case C::Zone: SaisirZoneLigne(modele.Genre); break;
      case C::Nature: break;
    }
  };
  DeclarerColonnesTexte(liste, *gestion, colonnes, options);
  liste.SetDefaultRowHeight(kHauteurLigne);
}

// Red marks a prompt asking the user to select something; ordinary titles and the notice about
// differing levels are black.
void TFicheAffichageSaisieOrientation::AfficherTitre(const std::string& texte, bool rouge) {
  PanelTitreOrientation->SetCaption("  " + texte);
  PanelTitreOrientation->ChangeFont([rouge](TFont& p) { p.Color = rouge ? clRed : clBlack; });
}

void TFicheAffichageSaisieOrientation::Actualiser() {
  // Puts back the student view first, because an earlier call may have left the page in recap mode
  // or with its main panel hidden.
  PanelsInfosEleve->Show();
  ScrollBox1->Show();
  PanelRecapitulatifClasse->Hide();
  PanelFenetreOrientation->Show();
  ModeRecapitulatif = false;
  const std::vector<uint32_t> eleves = SelectionAnnexe(5);
  // The statistics are left in place when the recap is about to be shown again, which avoids
  // removing and rebuilding them on each refresh.
  if (!(GenreListeAnnexe == 3 && eleves.empty())) MasquerStatOrientationClasse();
  const std::vector<uint32_t> classesSelectionnees = SelectionAnnexe(3);
  const std::vector<uint32_t> classes = ClassesDuContexte(eleves);
  // The classes list without a student: the page names the classes (their statistics panel is
  // the statistics screen's).
  if (GenreListeAnnexe == 3 && eleves.empty()) {
    // ActualiserPhoto and the resize handler read this flag, so it is set before either can run.
    ModeRecapitulatif = true;
    PanelsInfosEleve->Hide();
    ScrollBox1->Hide();
    PanelRecapitulatifClasse->Show();
    if (classesSelectionnees.empty())
      AfficherTitre(" " + TexteCleVersEcran("EcnAffOrientationSelectionnezUneClasse", "S\xE9lectionnez une classe"), true);
    else if (classesSelectionnees.size() == 1)
      AfficherTitre(TexteCleVersEcran("EcnAffOrientationOrientationsDesElevesDeLaClasse",
                                      "Orientations des \xE9l\xE8ves de la classe") +
                        " " + TexteBaseVersEcran(DonnerNomClasseDeReference(classesSelectionnees[0])),
                    false);
    else
      AfficherTitre(TexteCleVersEcran("EcnAffOrientationOrientationsDesElevesDes", "Orientations des \xE9l\xE8ves des") +
                        " " + std::to_string(classesSelectionnees.size()) + " " +
                        TexteCleVersEcran("EcnAffInfosEleveDossiersClassesSelectionnees", "classes s\xE9lectionn\xE9" "es"),
                    false);
    ActualiserPhoto(eleves);
    ReplacerControles(*this);
    // The statistics panel fills the recap panel once that one has its size.
    AfficherStatOrientationClasse(PanelRecapitulatifClasse);
    ActualiserStatOrientationClasse();
    // The recap path ends here without loading a context, because it shows no student rows.
    return;
  }
  // The way the classes divide the year decides the captions, whether the first phase is shown and
  // whether its requests can be carried forward.
  const uint8_t mode = DonnerModePeriodesClasses(classes);
  const TPhasesOrientation phases = DonnerPhasesOrientation(mode);
  GroupBoxT2->SetVisible(phases.PremierePhaseVisible);
  if (phases.PremierePhaseVisible) GroupBoxT2->SetCaption(phases.PremierePhase);
  GroupBoxT3->SetCaption(phases.PhaseFinale);
  // When the phases ask for no change, the report panel keeps the visibility and caption it had.
  if (phases.ReportChange) {
    PanelReport->SetVisible(phases.ReportVisible);
    if (phases.ReportVisible) BtnReport->SetCaption(phases.Report);
  }
  // Stays true in each case that ends in a prompt or notice, which hides the lists under the
  // title. The last branch alone clears it.
  bool masquer = true;
  // The cases run from the widest missing selection to the narrowest: group, class, common level,
  // student. The order decides which message appears when several things are missing. The class
  // prompt is skipped when the side list shows kind 4 or 5, and the level test applies only with
  // at least two classes and two students.
  if (ModeSelection && GenreListeAnnexe == 4 && ListesAnnexes[4].Selection.nombre == 0) {
    AfficherTitre(TexteCleVersEcran("EcnAffBulletinSelectionnezGroupe", "S\xE9lectionnez un groupe"), true);
  } else if (classes.empty() && GenreListeAnnexe != 4 && GenreListeAnnexe != 5) {
    AfficherTitre(TexteCleVersEcran("EcnAffBulletinSelectionnezClasse", "S\xE9lectionnez une classe"), true);
  } else if (classes.size() >= 2 && eleves.size() >= 2 &&
             (mode == MODE_PERIODES_MIXTE || DonnerNiveauCommunClasses(classes) == 0)) {
    AfficherTitre(TexteCleVersEcran("EcnAffOrientationPasLeMemeNiveau",
                                    "Les classes s\xE9lectionn\xE9" "es ne sont pas du m\xEAme niveau"),
                  false);
  } else if (eleves.empty()) {
    AfficherTitre(TexteCleVersEcran("EcnAffBulletinSelectionnezEleve", "S\xE9lectionnez un \xE9l\xE8ve"), true);
  } else {
    masquer = false;
    if (eleves.size() == 1) {
      AfficherTitre(DonnerTitreEleveOrientation(eleves[0]), false);
      const bool conseil = OngletCourant == kOngletConseilClasse;
      // The right is asked again for the student shown, since it can differ from the general right
      // read in the constructor.
      Autorise = conseil ? AvecDroitCDCSaisieOrientationEleve() : AvecDroitSaisieOrientationEleve();
      PanelsInfosEleve->Show();
    } else {
      AfficherTitre(TexteCleVersEcran("EcnAffOrientationEtapeOrientation", "Orientation des ") +
                        std::to_string(eleves.size()) +
                        TexteCleVersEcran("EcnAffOrientationElevesSelectionnes", " \xE9l\xE8ves s\xE9lectionn\xE9s"),
                    false);
      PanelsInfosEleve->Hide();
    }
    CBAppel->SetEnabled(Autorise);
    BtnReport->SetVisible(Autorise);
    // The context is loaded before the lists are refreshed, because the cell managers read
    // students, level and differences from it while drawing.
    ChargerContexteOrientation();
    ContexteSaisieOrientation = &Contexte();
    ActualiserListes();
  }
  PanelFenetreOrientation->SetVisible(!masquer);
  ActualiserPhoto(eleves);
  // List sizes are set before the controls are placed, as the placement depends on them. The
  // resize handler keeps the same order.
  AdapterListes();
  ReplacerControles(*this);
}

void TFicheAffichageSaisieOrientation::AfficherInfosEleve() {
  const TContexteSaisieOrientation& c = Contexte();
  // Without a student the labels keep their last texts.
  if (c.Eleve == 0) return;
  const TArticleEleve e = CopieArticle<TArticleEleve>(TableEleve(), c.Eleve);
  LabelClasseAP->SetCaption(TexteBaseVersEcran(DonnerNomClasseDeReference(e.ClassePrecedente)));
  LabelFormationAP->SetCaption(TexteBaseVersEcran(DonnerLibelleMEFDeNumero(c.FormationPrecedente)));
  LabelOptionsAP->SetCaption(TexteBaseVersEcran(DonnerTexteOptionsEleve(0)));
  PanelEtablissement->SetVisible(EstEtablissementPrecedentAffiche(c.Eleve));
  LabelEtab->SetCaption(e.EtablissementPrecedent != 0 && TableEtablissement().Existe(e.EtablissementPrecedent)
                            ? TexteBaseVersEcran(
                                  CopieArticle<TArticleEtablissement>(TableEtablissement(), e.EtablissementPrecedent).Nom.Lire())
                            : std::string());
  // Uses the student's own class for the year and not the context's class, which comes first from
  // the classes selected in the side list and may be another one.
  LabelClasse->SetCaption(TexteBaseVersEcran(DonnerNomClasseDeReference(ClasseDeLAnnee(c.Eleve))));
  LabelFormation->SetCaption(TexteBaseVersEcran(DonnerLibelleMEFDeNumero(c.Formation)));
  LabelAbsence->SetCaption(DonnerTexteAbsencesOrientation(c.Absences));
  LabelOptions->SetCaption(TexteBaseVersEcran(DonnerTexteOptionsEleve(1)));
}

void TFicheAffichageSaisieOrientation::ActualiserListes() {
  // Tells ListeSurSelection and CBAppelClick that the changes made below come from the code and
  // not from the user. Without it, setting the box's state could start an appeal change.
  EnActualisation = true;
  AfficherInfosEleve();
  const TContexteSaisieOrientation& c = Contexte();
  for (size_t i = 0; i < Listes.size(); ++i) {
    TLumStringList& l = *Listes[i];
    // Answer lists can be edited but not deleted from: deletion removes the whole orientation row,
    // and that row also holds the family's request.
    const bool reponses = ListesOrientation()[i].Colonnes.size() == 1;
    l.SetLumOptions(!Autorise ? TLumOptions(0)
                    : reponses ? TLumOptions(AvecModification)
                               : TLumOptions(AvecModification | AvecSuppression));
    l.Editable = Autorise;
    l.Cursor = Autorise ? crDefault : crNo;
    // The manager's row count is refreshed before the list is updated from it.
    gestions_[i]->CompterLignes();
    ActualiserLignesTexte(l, *gestions_[i]);
    l.Invalidate();
  }
  // The appeal box: ticked or not when every selected student agrees, grey otherwise.
  bool premier = true, differe = false;
  // Comparing each flag with the one before it is enough to find a difference: flags 1, 1, 0
  // differ at the third student and the box turns grey. With no students, the box ends up
  // unticked.
  uint8_t appel = 0;
  for (const uint32_t eleve : c.Eleves) {
    const uint8_t a = CopieArticle<TArticleEleve>(TableEleve(), eleve).Appel;
    if (!premier && a != appel) differe = true;
    appel = a;
    premier = false;
  }
  CBAppel->SetState(differe ? cbGrayed : appel != 0 ? cbChecked : cbUnchecked);
  TLumStringList& definitive = Liste("ListeDecisionDefinitive");
  const bool appelCoche = CBAppel->Checked();
  // Must come after the loop above, which made each list editable by right alone. The definitive
  // decision also needs the appeal box ticked, and the grey background shows when it is not.
  definitive.Editable = Autorise && appelCoche;
  definitive.SetColor(appelCoche ? clWhite : kCouleurGrise);
  EnActualisation = false;
}

void TFicheAffichageSaisieOrientation::PanelAffichageOrientationResize() {
  AdapterListes();
  ReplacerControles(*this);
  // In recap mode the statistics form fills a panel of this page, so it has to be laid out again
  // after its container.
  if (ModeRecapitulatif && FicheAffichageStatOrientationClasse != nullptr) ReplacerControles(*FicheAffichageStatOrientationClasse);
}

// One row is selected on the whole page: the others' selections go, a request and its answer
// stay together.
void TFicheAffichageSaisieOrientation::ListeSurSelection(TLumCustomAbstractList* Sender) {
  const TListeOrientation* modele = ListeDe(Sender);
  if (modele == nullptr || EnActualisation) return;
  auto* liste = static_cast<TLumStringList*>(Sender);
  // Stored before the lists are redrawn, because the cells decide from these two fields whether
  // they belong to the selected row.
  GenreSelectionne = modele->Genre;
  RangSelectionne = liste->DonnerLigneSelectionnee(1);
  // With nothing selected the kind is cleared too, so that no cell matches.
  if (RangSelectionne == 0) GenreSelectionne = 0;
  // Changing the other lists' selections could bring control back into this handler; the flag
  // makes such calls return at once.
  EnActualisation = true;
  for (TLumStringList* l : Listes) {
    if (l == liste) continue;
    l->ViderSelection();
    // Selecting row 3 of "ListeDemandeFamilleT2" also selects row 3 of "ListeReponseT2", which has
    // the same kind, while the six remaining lists end with no selection.
    if (ListeDe(l)->Genre == modele->Genre && RangSelectionne >= 1) l->AjouterLigneSelectionnee(RangSelectionne);
    l->Invalidate();
  }
  EnActualisation = false;
  liste->Invalidate();
}

void TFicheAffichageSaisieOrientation::ListeMouseMove(TComponent* Sender, TShiftState, int32_t X, int32_t Y) {
  auto* liste = dynamic_cast<TLumStringList*>(Sender);
  if (liste == nullptr) return;
  const TListCoord cellule = liste->CelluleSouris(X, Y);
  std::string nom;
  // The title row and the area outside the columns leave the name empty, which clears the hint.
  if (cellule.X >= 0 && cellule.Y >= liste->FixedRows())
    liste->DonnerNomColonne(liste->DonnerColonneAPosition(cellule.X + 1), nom);
  const std::string bulle = nom.empty() ? std::string() : DonnerBulleOrientation(nom, cellule.Y - liste->FixedRows() + 1);
  // The current hint is cancelled only when its text changes. Doing so on each mouse move would
  // keep it from staying up within a cell.
  if (bulle != liste->Hint) Application().CancelHint();
  liste->Hint = bulle;
  liste->ShowHint = !bulle.empty();
}

bool TFicheAffichageSaisieOrientation::ListeSurRequeteSuppression(TLumCustomAbstractList* Sender, TListCoord Cellule) {
  const TListeOrientation* modele = ListeDe(Sender);
  if (modele == nullptr || !Autorise || ContexteSaisieOrientation == nullptr) return false;
  // A single-row list means rank 1 wherever the click fell; the others count from the first row
  // under the title.
  const int32_t rang = modele->Lignes == 1 ? 1 : Cellule.Y - static_cast<TLumStringList*>(Sender)->FixedRows() + 1;
  // Deletion is offered according to the first selected student's row, while ListeSurSuppression
  // then passes the whole selection.
  return DonnerLigneOrientationEleve(Contexte().Eleve, modele->Genre, rang) != 0;
}

void TFicheAffichageSaisieOrientation::ListeSurSuppression(TLumCustomAbstractList* Sender) {
  const TListeOrientation* modele = ListeDe(Sender);
  if (modele == nullptr || !Autorise) return;
  // Here the rank comes from the selected row, not from a cell. A four-row list with nothing
  // selected gives 0 and stops below; a single-row list needs no selection.
  const int32_t rang = modele->Lignes == 1 ? 1 : static_cast<TLumStringList*>(Sender)->DonnerLigneSelectionnee(1);
  if (rang < 1) return;
  SupprimerLignesOrientation(Contexte().Eleves, modele->Genre, rang, Question);
  ActualiserSaisieOrientation();
}

// Returns the full label of the row's orientation whatever the column, for the first selected
// student. An absent row, a row without orientation or a missing orientation record gives an empty
// text.
std::string TFicheAffichageSaisieOrientation::ListeSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t,
                                                                        int32_t ARow) {
  const TListeOrientation* modele = ListeDe(Sender);
  if (modele == nullptr || ContexteSaisieOrientation == nullptr) return {};
  const int32_t rang = modele->Lignes == 1 ? 1 : ARow - static_cast<TLumStringList*>(Sender)->FixedRows() + 1;
  const uint32_t l = DonnerLigneOrientationEleve(Contexte().Eleve, modele->Genre, rang);
  if (l == 0) return {};
  const uint32_t orientation = CopieArticle<TArticleOrientationEleve>(TableOrientationEleve(), l).Orientation;
  return orientation != 0 && TableOrientation().Existe(orientation)
             ? TexteBaseVersEcran(CopieArticle<TArticleOrientation>(TableOrientation(), orientation).Libelle.Lire())
             : std::string();
}

// The report of the first phase into the final one, under the wait window.
void TFicheAffichageSaisieOrientation::PanelReportClick() {
  if (!Autorise || ContexteSaisieOrientation == nullptr) return;
  // A copy, so that the work under the wait window does not depend on the shared context, which
  // the refresh afterwards rewrites.
  const std::vector<uint32_t> eleves = Contexte().Eleves;
  ExecuterAvecPatience(TexteCleVersEcran("EcnAffOrientationReportEnCours", "Report des demandes en cours..."),
                       [&eleves] { ReporterDemandesT2VersT3(eleves); });
  ActualiserSaisieOrientation();
}

void TFicheAffichageSaisieOrientation::CBAppelClick() {
  // Also returns when ActualiserListes itself sets the box, which would otherwise count as a
  // click.
  if (EnActualisation || ContexteSaisieOrientation == nullptr) return;
  if (!Autorise || !ModifierAppelOrientation(Contexte().Eleves, CBAppel->Checked(), Question)) {
    ActualiserListes();  // the box shows the students' flags again
    return;
  }
  // The selection has not changed, so the context and the lists are reloaded without going through
  // the whole of Actualiser. The reload brings in the appeal flag just written.
  ChargerContexteOrientation();
  ActualiserListes();
}

// ---------------------------------------------------------------- the cell entries

void TFicheAffichageSaisieOrientation::SaisirOrientationLigne(uint8_t genre, int32_t rang) {
  // The student numbers are copied because the refresh that ends an entry resets the shared
  // context. The other entries do the same.
  const std::vector<uint32_t> eleves = Contexte().Eleves;
  if (eleves.empty()) return;
  // Applied to a single student: a request cannot be entered beyond the student's free rank.
  if (eleves.size() == 1 && EstAuDelaDuRangLibre(eleves[0], genre, rang)) return;
  if (EstLigneBloquee(eleves, genre, rang) || EstLigneRepondue(eleves[0], genre, rang)) return;
  // Placed after the refusals above because it may ask the user for a level, which would be
  // pointless for a row that cannot be changed. It must come before the choice, as it leaves the
  // level table on the class's level.
  if (!VerifierNiveauClassePourSaisie()) return;
  if (!ChoisirOrientation(nullptr)) return;
  // Read straight after the choice, before another selection window can replace the number.
  const uint32_t orientation = DonnerNumeroChoisi();
  AppliquerOrientationLigne(eleves, genre, rang, orientation, Question);
  ActualiserSaisieOrientation();
}

void TFicheAffichageSaisieOrientation::SaisirSpecialiteLigne(uint8_t genre, int32_t rang) {
  const std::vector<uint32_t> eleves = Contexte().Eleves;
  // One list of specialities is offered for the whole selection, so the students must share the
  // same orientation at this rank. The entry also stops if a row is missing or if the first
  // student's request has been answered.
  uint32_t orientation = 0;
  if (eleves.empty() || LigneAbsentePourSelection(eleves, genre, rang) ||
      !ChampIdentique(eleves, genre, rang, &TArticleOrientationEleve::Orientation, orientation) ||
      EstLigneRepondue(eleves[0], genre, rang))
    return;
  {
    // The inner block limits how long the orientation table is held on this record: just for the
    // choice.
    TTableDomaine::TPosition garde(TableOrientation());
    PositionnerTable(TableOrientation(), orientation);
    if (!ChoisirSpecialite()) return;
  }
  const uint32_t specialite = DonnerNumeroChoisi();
  // A new speciality clears the option and the establishment, which were chosen for the old one. A
  // row with speciality 12, option 30 and establishment 5 becomes 14, 0, 0 when 14 is chosen.
  ModifierLignes(eleves, genre, rang, [specialite](TArticleOrientationEleve& a) {
    a.Specialite = specialite;
    a.Etablissement = 0;
    a.Option = 0;
    return true;
  });
  ActualiserSaisieOrientation();
}

void TFicheAffichageSaisieOrientation::SaisirOptionLigne(uint8_t genre, int32_t rang) {
  const std::vector<uint32_t> eleves = Contexte().Eleves;
  // Options are chosen within a speciality, so the entry stops when the students do not share one
  // or when it is 0.
  uint32_t specialite = 0;
  if (eleves.empty() || LigneAbsentePourSelection(eleves, genre, 1) ||
      !ChampIdentique(eleves, genre, 1, &TArticleOrientationEleve::Specialite, specialite) || specialite == 0 ||
      EstLigneRepondue(eleves[0], genre, rang))
    return;
  {
    TTableDomaine::TPosition garde(TableSpecialite());
    PositionnerTable(TableSpecialite(), specialite);
    if (!ChoisirOption(nullptr)) return;
  }
  const uint32_t option = DonnerNumeroChoisi();
  // The establishment list depends on the option, so the establishment is cleared with it; the
  // speciality above it stays.
  ModifierLignes(eleves, genre, rang, [option](TArticleOrientationEleve& a) {
    a.Option = option;
    a.Etablissement = 0;
    return true;
  });
  ActualiserSaisieOrientation();
}

void TFicheAffichageSaisieOrientation::SaisirCommentaireLigne(TLumStringList& liste, uint8_t genre, int32_t rang) {
  const std::vector<uint32_t> eleves = Contexte().Eleves;
  if (eleves.empty() || LigneAbsentePourSelection(eleves, genre, rang) || NiveauDeClasse(Contexte().Classe) == 0 ||
      EstLigneBloquee(eleves, genre, rang) || EstLigneRepondue(eleves[0], genre, rang))
    return;
  // The editor opens on the comment common to the selection. The text is converted for the screen
  // here and converted back when it is applied.
  std::string texte = TexteBaseVersEcran(DonnerCommentaireCommunOrientation(eleves, genre, rang));
  const TPoint point = liste.ClientToScreen({0, rang * kHauteurLigne});
  if (!SaisirMemo(TexteCleVersEcran("EcnAffOrientationCommentaire", "Commentaire"), point.X, point.Y, 400, texte, 255))
    return;
  AppliquerCommentaireLigne(eleves, genre, rang, TexteEcranVersBase(texte));
  ActualiserSaisieOrientation();
}

// Stores the council's answer on the rows of the request itself. Unlike the orientation,
// speciality, option and comment entries, this one does not test whether the row has already been
// answered, so an answer can be changed.
void TFicheAffichageSaisieOrientation::SaisirReponseLigne(uint8_t genre, int32_t rang) {
  const std::vector<uint32_t> eleves = Contexte().Eleves;
  if (eleves.empty() || LigneAbsentePourSelection(eleves, genre, rang)) return;
  if (!ChoisirReponseConseil()) return;
  AppliquerReponseLigne(eleves, genre, rang, int32_t(DonnerNumeroChoisi()));
  ActualiserSaisieOrientation();
}

void TFicheAffichageSaisieOrientation::SaisirEtablissementLigne(uint8_t genre) {
  const std::vector<uint32_t> eleves = Contexte().Eleves;
  if (eleves.empty() || LigneAbsentePourSelection(eleves, genre, 1)) return;
  // The first student's row supplies the criteria for the list. Reading it needs no further test,
  // as the check above has shown that each student has a row.
  const TArticleOrientationEleve ligne =
      CopieArticle<TArticleOrientationEleve>(TableOrientationEleve(), DonnerLigneOrientationEleve(eleves[0], genre, 1));
  uint32_t etablissement = 0;
  {
    // The list offers the establishments of the row's orientation, speciality and option.
    TTableDomaine::TPosition o(TableOrientation()), s(TableSpecialite()), p(TableOptionOrientation());
    // A value of 0 leaves its table on no record, so a row without an option does not pick up an
    // option left current by earlier work.
    for (auto [table, numero] : {std::pair<TTableDomaine*, uint32_t>{&TableOrientation(), ligne.Orientation},
                                 {&TableSpecialite(), ligne.Specialite},
                                 {&TableOptionOrientation(), ligne.Option}})
      PositionnerTable(*table, numero);
    if (!ChoisirEtablissement(nullptr)) return;
    etablissement = DonnerNumeroChoisi();
  }
  // The zone follows from the chosen establishment. Choosing none, or one without a record, gives
  // zone 0.
  const uint32_t zone = etablissement != 0 && TableEtablissementDAccueil().Existe(etablissement)
                            ? CopieArticle<TArticleEtablissementDAccueil>(TableEtablissementDAccueil(), etablissement).Zone
                            : 0;
  // Establishment and zone are written together so that the two columns of the row agree.
  ModifierLignes(eleves, genre, 1, [etablissement, zone](TArticleOrientationEleve& a) {
    a.Etablissement = etablissement;
    a.Zone = zone;
    return true;
  });
  ActualiserSaisieOrientation();
}

void TFicheAffichageSaisieOrientation::SaisirZoneLigne(uint8_t genre) {
  const std::vector<uint32_t> eleves = Contexte().Eleves;
  uint32_t etablissement = 0;
  if (eleves.empty() || LigneAbsentePourSelection(eleves, genre, 1)) return;
  // A zone needs a host establishment, so a single student without one stops the entry before the
  // window opens.
  for (const uint32_t eleve : eleves)
    if (CopieArticle<TArticleOrientationEleve>(TableOrientationEleve(), DonnerLigneOrientationEleve(eleve, genre, 1))
            .Etablissement == 0)
      return;
  // The zones are chosen in the second selection window: the choice is that window's.
  const bool choisi = ChoisirZone(nullptr);
  // Order matters: the chosen number is read before the window's table is released, and the
  // release comes before the return so that a cancelled choice also frees it.
  const uint32_t zone = choisi ? DonnerNumeroSecondeSelection() : 0;
  LibererTableSecondeSelection();
  if (!choisi) return;
  // The zone goes to two places: the student's row and the record of the host establishment
  // itself. It is therefore also the zone SaisirEtablissementLigne will copy for the next student
  // sent to that establishment.
  ModifierLignes(eleves, genre, 1, [zone, &etablissement](TArticleOrientationEleve& a) {
    a.Zone = zone;
    etablissement = a.Etablissement;
    // An establishment number without a record is passed over, but the student's row still
    // receives the zone.
    if (etablissement != 0 && TableEtablissementDAccueil().Existe(etablissement))
      TableEtablissementDAccueil().SurReference(etablissement, [zone] {
        TArticleEtablissementDAccueil e = EtablissementDAccueilCourant();
        e.Zone = zone;
        return ModifierEtablissementDAccueilCourant(e);
      });
    return true;
  });
  ActualiserSaisieOrientation();
}

// ---------------------------------------------------------------- activation

namespace {

// Whether the page docked the student selection list.
bool SelectionElevesDockee = false;

// With classes or groups in the side list (always, when the page does not follow the side list,
// which then shows the classes), the students of the selected ones are listed beside it for the
// user to pick: their selection is the page's.
void DockerSelectionEleves(bool modeSelection, TWinControl* Panneau) {
  // Shows the classes in the side list before the tests below, which look at that list.
  if (!modeSelection && Panneau != nullptr) AfficherListeAnnexe(3, Panneau->Parent(), 0);
  // A page that follows the side list needs the extra list only beside classes or groups; any
  // other list is left as it is.
  if (modeSelection && GenreListeAnnexe != 3 && GenreListeAnnexe != 4) return;
  // The kind is checked against the number of lists before it is used as an index.
  const TLumSortedStringList* cote = GenreListeAnnexe < NombreListesAnnexes ? ListesAnnexes[GenreListeAnnexe].Liste : nullptr;
  // A student list already on screen belongs to whoever showed it. The flag then stays false, so
  // hiding this page leaves that list alone.
  if (cote == nullptr || cote->Parent() == nullptr || EtatListeElevesSelection().Affichee) return;
  AfficherListeElevesSelection(cote->Parent());
  SelectionElevesDockee = true;
}

}  // namespace

void AfficherSaisieOrientation(TWinControl* Panneau) {
  // The page can be opened through two different hooks, so a second call while it is shown does
  // nothing.
  if (SaisieOrientationAffichee || Panneau == nullptr) return;
  SaisieOrientationAffichee = true;
  CreerFicheMemorisee(FicheAffichageSaisieOrientation);
  TFicheAffichageSaisieOrientation& f = *FicheAffichageSaisieOrientation;
  // The panel is hidden while it moves from its own form into the host, and shown again once in
  // place.
  f.PanelAffichageOrientation->Hide();
  DockerEmpile(f, *f.PanelAffichageOrientation, *Panneau, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  // Set before Actualiser runs, since it is what the list handlers and the cells test. Its
  // contents are still empty until the context is loaded.
  ContexteSaisieOrientation = &Contexte();
  if (OngletCourant != kOngletConseilClasse) {
    // The photo window and the student list are left out of the class-council tab; the hide
    // function tests the same tab before releasing the photo window.
    CreerFichePhoto();
    DockerSelectionEleves(f.ModeSelection, Panneau);
  }
  f.PanelAffichageOrientation->Show();
  f.Actualiser();
}

void ActualiserSaisieOrientation() {
  // Can be called from hooks at any moment, so it does nothing unless the page, its form and its
  // context are all there.
  if (!SaisieOrientationAffichee || FicheAffichageSaisieOrientation == nullptr || ContexteSaisieOrientation == nullptr)
    return;
  FicheAffichageSaisieOrientation->Actualiser();
}

void MasquerSaisieOrientation() {
  if (!SaisieOrientationAffichee) return;
  TFicheAffichageSaisieOrientation* f = FicheAffichageSaisieOrientation;
  // Cleared first, so that a refresh set off by the steps below finds no context and returns.
  ContexteSaisieOrientation = nullptr;
  Contexte() = TContexteSaisieOrientation{};
  MasquerStatOrientationClasse();
  if (OngletCourant != kOngletConseilClasse) LibererFichePhoto();
  if (SelectionElevesDockee) {
    SelectionElevesDockee = false;
    MasquerListeElevesSelection();
    // The side list is hidden only where DockerSelectionEleves had opened it, which is when the
    // page does not follow the side list.
    if (f != nullptr && !f->ModeSelection) MasquerListeAnnexe();
  }
  if (f != nullptr) {
    f->PanelAffichageOrientation->Hide();
    // The panel goes back to its own form before that form is released; otherwise it would still
    // be parented in the host at that point.
    DockerEmpile(*f, *f->PanelAffichageOrientation, *f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
    f->PanelAffichageOrientation->Show();
    LibererFicheMemorisee(FicheAffichageSaisieOrientation);
  }
  SaisieOrientationAffichee = false;
}

void InitialiserAffichageSaisieOrientation() {
  EnregistrerDescriptionFiche("FicheAffichageSaisieOrientation", DescriptionSaisieOrientation(),
                              GestionnairesSaisieOrientation());
  TCrochetsEcrans& c = CrochetsEcrans();
  // The same functions are installed for the page hooks here and the panel hooks below. The flag
  // tested at the start of both keeps the two routes from docking or releasing the form twice.
  c.PageSaisieOrientation.Afficher.Installer("EcnAffOrientation", AfficherSaisieOrientation);
  c.PageSaisieOrientation.Masquer.Installer("EcnAffOrientation", MasquerSaisieOrientation);
  // The hook passes a bool that this page does not need, since a refresh rereads the whole
  // selection.
  c.PageSaisieOrientation.Actualiser.Installer("EcnAffOrientation", [](bool) { ActualiserSaisieOrientation(); });
  c.ActualiserSaisieOrientationSurSelection.Installer("EcnAffOrientation", ActualiserSaisieOrientation);
  c.AfficherPanneauOrientation.Installer("EcnAffOrientation", AfficherSaisieOrientation);
  c.MasquerPanneauOrientation.Installer("EcnAffOrientation", MasquerSaisieOrientation);
  // The establishment choice keeps those teaching the first language of the student shown.
  DonnerLV1EleveOrientation().Installer("EcnAffOrientation", [] { return DonnerLV1Eleve(1); });
}

}  // namespace korvale
