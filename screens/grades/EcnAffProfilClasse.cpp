/*
 * Shows how the classes of a level are made up, as three lists that act as one table: the profile
 * by class, a class totals row under it and the level's totals on the right. A refresh goes from
 * the tab's class or the combo's level through ActualiserProfilClasses, which fills ProfilCourant,
 * to ActualiserListes, which rebuilds the columns and rows from it. The form builder then asks the
 * placers for positions, computed by Disposition from the lists' content. The cell providers and
 * painters read ProfilCourant at the time they run, so it must be filled before the lists are
 * refreshed. ActiverProfilClasse docks the page and DesactiverProfilClasse releases its data.
 */
#include "screens/grades/EcnAffProfilClasse.h"

#include <algorithm>
#include <string>

#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorMaquetteReleve.h"
#include "domain/grades/KorNote.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationNiveauMetaMatiere.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/KorAffProfilClasse.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/BulleCelluleTronquee.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

TFicheProfilClasse* FicheProfilClasse = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheProfilClasse);
// True from ActiverProfilClasse to DesactiverProfilClasse. The form may still exist while it waits
// for release, so the free functions test this flag as well as the pointer.
bool ProfilClasseActif = false;

namespace {

constexpr const char* UNITE_PROFIL = "EcnAffProfilClasse";
// Default row height of the three lists. ActualiserListes gives double rows twice this, 44 pixels,
// and the layout computation counts them as one extra row.
constexpr int32_t kHauteurLigneProfil = 22;
constexpr TColor kCouleurTotal = TColor(0xFFBFDF);  // 0xDFBFFF as the lists' BGR value

}  // namespace

// Pure computation of the five rectangles from measures, with no access to the controls. Listes
// and Listes1 are relative to the page's body; Profils and TotalClasse are relative to the left
// panel, and Total to the right one, which is why Total starts at 0.
TDispositionListesProfil DispositionListesProfil(const TMesuresListesProfil& m) {
  TDispositionListesProfil d;
  const int32_t ligne = m.HauteurLigne + 1;
  // Each row takes its height plus one pixel. With 22-pixel rows, 2 title rows, 10 rows and 1
  // double row, the height is 12 * 23 + 3 = 279, then 279 + 23 = 302.
  int32_t hauteur = (m.LignesFixes + m.Rubriques) * ligne + 3;
  hauteur += m.RangsDoubles * ligne;
  // At least 40 pixels are left under the profile for the class totals row. In a body 300 high, a
  // wanted height of 302 becomes 260; a body lower than 40 gives 0, not a negative height.
  hauteur = std::max(std::min(hauteur, m.Hauteur - 40), 0);
  // The right list keeps its full width and the left lists take what remains, less two gaps of 10.
  // With a body of 800, totals of 160 and a profile of 900, the left lists get 800 - 160 - 20 =
  // 620. When the totals alone fill the body, the left lists shrink to 10.
  const int32_t largeurListes = m.Largeur <= m.LargeurTotal
                                    ? 10
                                    : std::min(m.LargeurProfils, std::max(m.Largeur - m.LargeurTotal - 20, 1));
  // When the profile is wider than its room, the totals row gets the height of two rows, which
  // leaves space for its horizontal scroll bar.
  const bool coupee = largeurListes < m.LargeurProfils;
  d.Listes = {0, 0, largeurListes, m.Hauteur};
  d.Profils = {0, 0, largeurListes, hauteur};
  d.TotalClasse = {0, hauteur, largeurListes, hauteur + (coupee ? 2 : 1) * (m.HauteurLigne + 2)};
  // With left lists 620 wide and totals of 160, this panel runs from 630 to 790.
  d.Listes1 = {largeurListes + 10, 0, largeurListes + 10 + m.LargeurTotal, m.Hauteur};
  d.Total = {0, 0, m.LargeurTotal, hauteur};
  return d;
}

TLargeursProfil LargeursProfil(int32_t classeLargeur) {
  // By the window's width class 0 to 9 (classes past 9 take the last).
  static constexpr int32_t categorie[10] = {100, 80, 80, 80, 80, 90, 100, 120, 120, 120};
  static constexpr int32_t element[10] = {120, 110, 110, 110, 110, 110, 110, 110, 110, 110};
  static constexpr int32_t classe[10] = {15, 75, 75, 75, 75, 80, 90, 100, 100, 100};
  // Clamped at both ends, so a negative class takes the first column of the tables and an
  // out-of-range index cannot occur.
  const size_t i = size_t(std::clamp(classeLargeur, 0, 9));
  return {categorie[i], element[i], classe[i]};
}

namespace {

// The one class selected in the classes list on the students tab (0: none, or not that tab).
uint32_t ClasseDeLOngletEleves() {
  // Zero also stands for several classes selected, since a profile on this tab describes exactly
  // one. Elements of a number list are counted from 1.
  if (OngletCourant != 1 || ListesAnnexes[3].Selection.nombre != 1) return 0;
  return DonnerElementListeNumeros(ListesAnnexes[3].Selection, 1);
}

// For labels and titles, which are painted as screen text. Cell texts go through TexteCellule
// instead, because their painter does the conversion; mixing the two would convert a text twice or
// not at all.
std::string TexteCle(const char* cle, const char* defaut) { return TexteCleVersEcran(cle, defaut); }
// The lists' cells take Windows-1252 texts (their painters convert them).
std::string TexteCellule(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }

std::string TitreCategorie(uint8_t categorie) {
  switch (categorie) {
    case cpSexe: return TexteCellule("EcnAffProfilClasseSexe", "Sexe");
    // The literal is cut in two because a hexadecimal escape takes in the hex digits that follow
    // it: the "e" after E9 would otherwise become part of the code.
    case cpAnneeNaissance: return TexteCellule("EcnAffProfilClasseAnneeNaissance", "Ann\xE9" "e de naissance");
    case cpRedoublement: return TexteCellule("EcnAffProfilClasseRdb", "Redoublant");
    case cpBandeMoyenne: return TexteCellule("EcnAffProfilClasseMoyenneGenerale", "Moyenne g\xE9n\xE9rale");
    case cpEtablissement: return TexteCellule("EcnAffProfilClasseEtablissementLong", "\xC9tablissement d'origine");
    default: return std::string();
  }
}

std::string LibelleEtablissement(uint32_t etablissement, bool avecCode) {
  // Stays empty when the reference leads to no school, since the text is written inside the visit
  // of the record.
  std::string texte;
  TableEtablissement().SurReference(etablissement, [&] {
    const TArticleEtablissement& a = EtablissementCourant();
    texte = a.Nom.Lire();
    if (avecCode) texte += " - " + a.Code.Lire();
    return true;
  });
  return texte;
}

// Two kinds of rows: sex and repeating are told apart by Element, where 1 is the first choice and
// another value the second, while birth year and school carry their value in Valeur, with 0 for
// unknown. A band row gets no text here, because its item is painted around the two bound panels.
std::string TexteElement(const TRubriqueProfil& r) {
  switch (r.Categorie) {
    case cpSexe:
      return r.Element == 1 ? TexteCellule("EcnAffProfilClasseFilles", "Filles") : TexteCellule("EcnAffProfilClasseGarcons", "Gar\xE7ons");
    case cpAnneeNaissance:
      return r.Valeur == 0 ? TexteCellule("EcnAffProfilClasseInconnu", "Inconnu") : std::to_string(r.Valeur);
    case cpRedoublement:
      return r.Element == 1 ? TexteCellule("EcnAffProfilClasseOui", "Oui") : TexteCellule("EcnAffProfilClasseNon", "Non");
    case cpEtablissement:
      return r.Valeur == 0 ? TexteCellule("EcnAffProfilClasseInconnu", "Inconnu") : LibelleEtablissement(uint32_t(r.Valeur), false);
    default: return std::string();
  }
}

// A mark that is not a real number gives an empty cell rather than a code or a zero.
std::string TexteMoyenne(TNote note) { return EstNoteReelle(note) ? NoteVersChaine(note, false, true) : std::string(); }

// A class column's index and side from its name ("3a": class 3's count, "3b": its mean).
bool ColonneClasse(const std::string& nom, size_t& indice, bool& moyenne) {
  // Reverses the names made by ActualiserListes. "12b" gives index 11 and the mean side; the title
  // columns "0" and "01" fail on the last letter, and the level totals' "a" and "b" fail on the
  // length.
  if (nom.size() < 2 || (nom.back() != 'a' && nom.back() != 'b')) return false;
  const std::string chiffres = nom.substr(0, nom.size() - 1);
  if (chiffres.empty() || !std::all_of(chiffres.begin(), chiffres.end(), ::isdigit)) return false;
  // Names count classes from 1 and the vectors from 0. A name "0a" would wrap to the largest
  // index, which the final comparison refuses.
  indice = size_t(std::stoul(chiffres)) - 1;
  moyenne = nom.back() == 'b';
  // Checked against the current profile, so a column declared for an earlier, longer list of
  // classes cannot read past the vectors. The results are meaningful when the function returns
  // true.
  return indice < ProfilCourant.Classes.size();
}

// A list's rows and cells given by two routines.
class TGestionProfil : public TGestionAffichageEnMemoire {
 public:
  using TTexte = std::function<std::string(const std::string& colonne, uint32_t position)>;
  TGestionProfil(std::function<int32_t()> compter, TTexte texte)
      : TGestionAffichageEnMemoire({"0", "01"}), compter_(std::move(compter)), texte_(std::move(texte)) {}
  // The count is taken from the routine again at each call, so the provider keeps no copy of
  // ProfilCourant that could go stale.
  void CompterLignes() override { NombreLignes = compter_(); }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte = texte_(nom, position);
  }

 private:
  std::function<int32_t()> compter_;
  TTexte texte_;
};

int32_t NombreRubriques() { return int32_t(ProfilCourant.Rubriques.size()); }
const TRubriqueProfil* RubriqueDe(uint32_t position) {
  // Positions count from 1, so 0 and positions past the end give null. The pointer goes into
  // ProfilCourant's vector and must not be kept across a new computation.
  return position >= 1 && position <= ProfilCourant.Rubriques.size() ? &ProfilCourant.Rubriques[position - 1] : nullptr;
}

// The category's title in words wrapped into lines of at most 13 characters.
std::vector<std::string> LignesTitreCategorie(uint8_t categorie) {
  // A line takes words as long as they fit. "Année de naissance" gives "Année de" (8 characters)
  // and "naissance", as 8 + 1 + 9 passes 13. A word longer than 13 stands alone on its line and is
  // not cut.
  const std::string titre = TitreCategorie(categorie);
  std::vector<std::string> lignes;
  size_t debut = 0;
  while (debut < titre.size()) {
    size_t fin = titre.find(' ', debut);
    if (fin == std::string::npos) fin = titre.size();
    const std::string mot = titre.substr(debut, fin - debut);
    if (!lignes.empty() && lignes.back().size() + 1 + mot.size() <= 13) lignes.back() += " " + mot;
    else lignes.push_back(mot);
    debut = fin + 1;
  }
  return lignes;
}

// The first and last positions of the category of the row at `position`.
std::pair<uint32_t, uint32_t> EtendueCategorie(uint32_t position) {
  const std::vector<TRubriqueProfil>& r = ProfilCourant.Rubriques;
  // The position must be valid, as it is not checked here: EstRangDouble and the cell provider go
  // through RubriqueDe first. The search also relies on the rows of a category standing next to
  // each other.
  const uint8_t categorie = r[position - 1].Categorie;
  uint32_t premiere = position, derniere = position;
  while (premiere > 1 && r[premiere - 2].Categorie == categorie) --premiere;
  while (derniere < r.size() && r[derniere].Categorie == categorie) ++derniere;
  // Both ends are included and count from 1. In the loops above, index premiere - 2 is the row
  // before the first one and index derniere the row after the last one.
  return {premiere, derniere};
}

// A category of a single row whose title takes two lines or more: that row is twice as high and
// holds the lines one under the other (one birth year, one previous school).
bool EstRangDouble(uint32_t position) {
  const TRubriqueProfil* r = RubriqueDe(position);
  if (r == nullptr) return false;
  const auto [premiere, derniere] = EtendueCategorie(position);
  // A single birth year makes a double row, since its title needs two lines. With two birth years
  // the title has two rows to spread over, and both keep the normal height.
  return premiere == derniere && LignesTitreCategorie(r->Categorie).size() > 1;
}

// Feeds the layout computation. It must use the same test as the row heights set in
// ActualiserListes, or the list's height would not match its rows.
int32_t CompterRangsDoubles() {
  int32_t n = 0;
  for (uint32_t position = 1; position <= ProfilCourant.Rubriques.size(); ++position) n += EstRangDouble(position) ? 1 : 0;
  return n;
}

// The category's title over the rows of its category: one line per row, the rest on the
// category's last row; a double row holds every line.
std::string LigneTitreCategorie(uint32_t position) {
  // Follows three cases: one double row holds the whole title, a category with enough rows shows a
  // line on each, and a shorter one packs the rest into its last row.
  const std::vector<std::string> lignes = LignesTitreCategorie(ProfilCourant.Rubriques[position - 1].Categorie);
  if (EstRangDouble(position)) {
    std::string texte;
    for (const std::string& l : lignes) texte += (texte.empty() ? "" : "\n") + l;
    return texte;
  }
  const auto [premiere, derniere] = EtendueCategorie(position);
  // Rank of the row inside its category. For "Année de" and "naissance" over three rows, rank 0
  // shows the first line, rank 1 the second, and rank 2 is past the lines and stays empty.
  const size_t k = position - premiere;
  if (k >= lignes.size()) return std::string();
  std::string ligne = lignes[k];
  // A title of three lines over two rows shows its first line on the first row and the two others,
  // joined by a space, on the second.
  if (position == derniere)
    for (size_t i = k + 1; i < lignes.size(); ++i) ligne += " " + lignes[i];
  return ligne;
}

// Used both by the panel's description and by the table of placers, so the two names cannot drift
// apart: band 3's upper bound gives PlacerBorneSup3.
std::string NomPlaceurBorne(int32_t bande, bool superieure) {
  return std::string(superieure ? "PlacerBorneSup" : "PlacerBorneInf") + std::to_string(bande);
}

TDescriptionFiche ConstruireDescriptionProfilClasse() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  // Settings of the profile list. The two fixed rows are the class name and the "Nb" or "Moy."
  // titles; the totals on the right have two as well, so that the rows of both lists carry the
  // same numbers.
  const TLigneFiche::TPaires liste = {{"DefaultRowHeight", std::to_string(kHauteurLigneProfil)},
                                      {"FixedRows", "2"}, {"ScrollBars", "ssVertical"}, {"LumOptions", "AvecMultiSelec"},
                                      {"ShowHint", "True"}};
  // Each row names its control, class, parent and place, and a parent's row stands before those of
  // its children. The number after the colour becomes the control's Tag: ListeTotal has 1 where
  // ListeProfils has 0, and their common scroll handler tells them apart by it.
  TDescriptionFiche d = {
      {"FicheProfilClasse", "TForm", "", Bornes(0, 0, 820, 560), {"", "Profil des classes"}, TPoliceFiche(8, 0, "Arial"),
       clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelAffichageProfilClasse", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
       clWhite, 0, plat},
      // The students tab's header: the class, its level and its size.
      {"PanelTitreOngletDonnee", "TPanel", "PanelAffichageProfilClasse", Empiler().Taille(TPlacement::Reste, 46), {}, {},
       clWhite, 0, plat},
      {"PanelTitreClasse", "TPanel", "PanelTitreOngletDonnee", Empiler().Taille(TPlacement::Reste, 24), {}, {}, clWhite,
       0, plat},
      {"TitreAffichage", "TLabel", "PanelTitreClasse", EmpilerLigne(4, 4), {}, TPoliceFiche(10, fsBold)},
      {"LabelNiveau", "TLabel", "PanelTitreClasse", EmpilerLigne(20, 6)},
      {"LabelNbEleves", "TLabel", "PanelTitreClasse", EmpilerLigne(20, 6)},
      // The class's templates, division and principal teacher.
      {"PanelInfosClasse", "TPanel", "PanelTitreOngletDonnee", Empiler().Taille(TPlacement::Reste, 20), {}, {}, clWhite,
       0, plat},
      {"LabelReleve", "TLabel", "PanelInfosClasse", EmpilerLigne(8, 2)},
      {"LabelNotation", "TLabel", "PanelInfosClasse", EmpilerLigne(20, 2)},
      {"LabelProfPrinc", "TLabel", "PanelInfosClasse", EmpilerLigne(20, 2)},
      {"LabelBulletin", "TLabel", "PanelInfosClasse", EmpilerLigne(20, 2)},
      {"PanelTitre", "TPanel", "PanelAffichageProfilClasse", Empiler().Taille(TPlacement::Reste, 28), {},
       TPoliceFiche(8, fsBold), TColor(0xE4E4E4), 0, plat},
      {"LabelTitreNiveau", "TLabel", "PanelTitre", EmpilerLigne(4, 6),
       {"EcnAffProfilClasseTitre", "Profil des classes du niveau"}, TPoliceFiche(8, fsBold)},
      {"CBNiveau", "TComboBox", "PanelTitre", EmpilerLigne(6, 3).Taille(110, 21), {}, TPoliceFiche(8, 0), clNone, 0,
       {{"Style", "csDropDownList"}}, {{"OnChange", "CBNiveauChange"}}},
      {"LabelMatiere", "TLabel", "PanelTitre", EmpilerLigne(16, 6),
       {"EcnAffProfilClasseTitreMatiere", "Mati\xC3\xA8res :"}, TPoliceFiche(8, fsBold)},
      {"LabelMatieresChoisies", "TLabel", "PanelTitre", EmpilerLigne(4, 6), {}, TPoliceFiche(8, 0)},
      {"BtnSelectionMatiere", "TButton", "PanelTitre", EmpilerLigne(6, 3).Taille(24, 21), {"", "..."}, TPoliceFiche(8, 0),
       clNone, 0, {}, {{"OnClick", "BtnSelectionMatiereClick"}}},
      // The period selector docked here off the students tab.
      {"LumPanelComboPeriode", "TLumPanel", "PanelTitre", EmpilerLigne(20, 2).Taille(180, 24), {}, TPoliceFiche(8, 0),
       TColor(0xE4E4E4), 0, {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"PanelAffichage", "TPanel", "PanelAffichageProfilClasse", Empiler().Taille(TPlacement::Reste, TPlacement::Reste),
       {}, {}, clWhite, 0, plat},
      {"LabelMessageProfil", "TLabel", "PanelAffichage", Empiler(8, 8), {}, TPoliceFiche(9, fsBold)},
      {"PanelCorps", "TPanel", "PanelAffichage", Empiler(6, 6).Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
       clWhite, 0, plat},
      // The lists' places follow their content and the room the page has (`DispositionListesProfil`).
      {"PanelListes", "TPanel", "PanelCorps", Calculer("PlacerPanelListes"), {}, {}, clWhite, 0, plat},
      {"ListeProfils", "TLumStringList", "PanelListes", Calculer("PlacerListeProfils"), {}, {}, clNone, 0, liste,
       {{"OnTopLeftChanged", "ListeProfilsTopLeftChanged"}, {"SurSelection", "ListeProfilsSurSelection"},
        {"OnMouseMove", "ListeProfilsMouseMove"}, {"SurSauverPointeurs", "ListeProfilsSurSauverPointeurs"},
        {"SurAccederAuPremier", "ListeProfilsSurAccederAuPremier"}, {"SurAvancer", "ListeProfilsSurAvancer"},
        {"SurRestaurerPointeurs", "ListeProfilsSurRestaurerPointeurs"}}},
      {"ListeTotalClasse", "TLumStringList", "PanelListes", Calculer("PlacerListeTotalClasse"), {}, {}, clNone, 0,
       {{"DefaultRowHeight", std::to_string(kHauteurLigneProfil)}, {"FixedRows", "0"}, {"ScrollBars", "ssHorizontal"},
        {"LumOptions", ""}},
       {{"OnTopLeftChanged", "ListeTotalClasseTopLeftChanged"}}},
      {"PanelListes1", "TPanel", "PanelCorps", Calculer("PlacerPanelListes1"), {}, {}, clWhite, 0, plat},
      {"ListeTotal", "TLumStringList", "PanelListes1", Calculer("PlacerListeTotal"), {}, {}, clNone, 1,
       {{"DefaultRowHeight", std::to_string(kHauteurLigneProfil)}, {"FixedRows", "2"}, {"ScrollBars", "ssNone"},
        {"LumOptions", "SansSelection"}},
       {{"OnTopLeftChanged", "ListeProfilsTopLeftChanged"}}},
  };
  // The bound panels over the band rows' item cells.
  for (int32_t bande = 1; bande <= 5; ++bande)
    for (bool superieure : {false, true}) {
      // Bands are numbered 1 to 5 in the names and in the Tag, from which SaisirBorne learns which
      // band was clicked. The panels are children of the profile list, so their coordinates are
      // the list's own.
      const std::string nom = std::string(superieure ? "PanelBorneSup" : "PanelBorneInf") + std::to_string(bande);
      d.push_back({nom, "TLumPanel", "ListeProfils", Calculer(NomPlaceurBorne(bande, superieure), 0, 0, 18, 18), {},
                   TPoliceFiche(8, fsBold), clWhite, bande, {{"Visible", "False"}},
                   {{"OnClick", superieure ? "PanelBornesMoyenneSupOnClick" : "PanelBornesMoyenneInfOnClick"}}});
    }
  return d;
}

const TDescriptionFiche& DescriptionProfilClasse() {
  static const TDescriptionFiche d = ConstruireDescriptionProfilClasse();
  return d;
}

const TGestionnairesFiche& GestionnairesProfilClasse() {
  using F = TFicheProfilClasse;
  // Built once, on first use. The names must match those in the description, which refers to its
  // handlers and placers by text.
  static const TGestionnairesFiche g = [] {
    TGestionnairesFiche h = {
        {"CBNiveauChange", &F::CBNiveauChange},
        {"BtnSelectionMatiereClick", &F::BtnSelectionMatiereClick},
        {"PanelBornesMoyenneSupOnClick", &F::PanelBornesMoyenneSupOnClick},
        {"PanelBornesMoyenneInfOnClick", &F::PanelBornesMoyenneInfOnClick},
        {"ListeProfilsTopLeftChanged", &F::ListeProfilsTopLeftChanged},
        {"ListeTotalClasseTopLeftChanged", &F::ListeTotalClasseTopLeftChanged},
        {"ListeProfilsSurSelection", &F::ListeProfilsSurSelection},
        {"ListeProfilsMouseMove", &F::ListeProfilsMouseMove},
        {"ListeProfilsSurSauverPointeurs", &F::ListeProfilsSurSauverPointeurs},
        {"ListeProfilsSurAccederAuPremier", &F::ListeProfilsSurAccederAuPremier},
        {"ListeProfilsSurAvancer", &F::ListeProfilsSurAvancer},
        {"ListeProfilsSurRestaurerPointeurs", &F::ListeProfilsSurRestaurerPointeurs},
    };
    // These placers ask for the layout again instead of keeping a copy, so a placing follows the
    // rows, the columns and the body's size as they are at that moment.
    h.push_back(PlaceurFiche<F>("PlacerPanelListes", [](F& f) { return f.Disposition().Listes; }));
    h.push_back(PlaceurFiche<F>("PlacerPanelListes1", [](F& f) { return f.Disposition().Listes1; }));
    h.push_back(PlaceurFiche<F>("PlacerListeProfils", [](F& f) { return f.Disposition().Profils; }));
    h.push_back(PlaceurFiche<F>("PlacerListeTotalClasse", [](F& f) { return f.Disposition().TotalClasse; }));
    h.push_back(PlaceurFiche<F>("PlacerListeTotal", [](F& f) { return f.Disposition().Total; }));
    // The band and the side are captured by value, since the placers run long after these loop
    // variables are gone.
    for (int32_t bande = 1; bande <= 5; ++bande)
      for (bool superieure : {false, true})
        h.push_back(PlaceurFiche<F>(NomPlaceurBorne(bande, superieure),
                                    [bande, superieure](F& f) { return f.PlacerBorne(bande, superieure); }));
    return h;
  }();
  return g;
}

// Title cells: the class name over its two columns, "Nb" and "Moy." under it.
void PeindreTitreProfil(TLumStringList& l, const std::string& nom, int32_t col, int32_t row, const TRect& r,
                        const std::function<std::string(const std::string&, int32_t)>& texte) {
  // The painting gets the rectangle of the whole title group and not of the single cell.
  // ActualiserListes must therefore declare the groups for a class name to spread over its two
  // columns.
  PeindreTitreSurEtendue(l, nom, col, row, r, [&](const TRect& e) {
    TCanvas& c = l.Canvas();
    c.Brush.Color = clBtnFace;
    c.FillRect(e);
    c.Font.Style = fsBold;
    c.Font.Color = clBlack;
    const bool coin = nom == "0" || nom == "01";
    // The corner: its first row's text to the right, its second's to the left.
    const uint32_t alignement = !coin ? DT_CENTER : row == 0 ? DT_RIGHT : DT_LEFT;
    DessinerTexteDansRect(c, {e.Left + 2, e.Top, e.Right - 2, e.Bottom}, texte(nom, row),
                          alignement | DT_VCENTER | DT_SINGLELINE);
    if (!coin) return;
    // The diagonal from the corner's top left to its bottom right, across both title rows: each
    // row draws the part that crosses it.
    const TRect k = EtendueCellules(l, col, row, r, 0, 1, 0, 1);
    c.Pen.Color = clBlack;
    c.MoveTo(k.Left, k.Top);
    c.LineTo(k.Right, k.Bottom);
  });
}

std::string TitreNombreOuMoyenne(bool moyenne) {
  return moyenne ? TexteCle("EcnAffProfilClasseMoy", "Moy.") : TexteCle("EcnAffProfilClasseNb", "Nb");
}

}  // namespace

TFicheProfilClasse::TFicheProfilClasse(TComponent* AOwner) : TForm(AOwner) {
  // The controls must be built before they are looked up by name below. The constructor ends with
  // the levels filled but no profile computed: ActiverProfilClasse asks for that once the page is
  // docked.
  ConstruireFiche(*this, DescriptionProfilClasse(), GestionnairesProfilClasse());
  PanelAffichageProfilClasse = &ControleFiche<TLumPanel>(*this, "PanelAffichageProfilClasse");
  PanelTitreOngletDonnee = &ControleFiche<TPanel>(*this, "PanelTitreOngletDonnee");
  TitreAffichage = &ControleFiche<TLabel>(*this, "TitreAffichage");
  LabelNiveau = &ControleFiche<TLabel>(*this, "LabelNiveau");
  LabelNbEleves = &ControleFiche<TLabel>(*this, "LabelNbEleves");
  LabelReleve = &ControleFiche<TLabel>(*this, "LabelReleve");
  LabelNotation = &ControleFiche<TLabel>(*this, "LabelNotation");
  LabelProfPrinc = &ControleFiche<TLabel>(*this, "LabelProfPrinc");
  LabelBulletin = &ControleFiche<TLabel>(*this, "LabelBulletin");
  LumPanelComboPeriode = &ControleFiche<TLumPanel>(*this, "LumPanelComboPeriode");
  // The title bar and the period area take the title colour of the display tab showing the page.
  if (OngletCourant < NombreOngletsAffichage) {
    ControleFiche<TPanel>(*this, "PanelTitre").SetColor(OngletsAffichage[OngletCourant].CouleurTitre);
    LumPanelComboPeriode->SetColor(OngletsAffichage[OngletCourant].CouleurTitre);
  }
  CBNiveau = &ControleFiche<TComboBox>(*this, "CBNiveau");
  LabelMatiere = &ControleFiche<TLabel>(*this, "LabelMatiere");
  LabelMatieresChoisies = &ControleFiche<TLabel>(*this, "LabelMatieresChoisies");
  LabelMessageProfil = &ControleFiche<TLabel>(*this, "LabelMessageProfil");
  BtnSelectionMatiere = &ControleFiche<TButton>(*this, "BtnSelectionMatiere");
  ListeProfils = &ControleFiche<TLumStringList>(*this, "ListeProfils");
  ListeTotalClasse = &ControleFiche<TLumStringList>(*this, "ListeTotalClasse");
  ListeTotal = &ControleFiche<TLumStringList>(*this, "ListeTotal");
  // The arrays count from 0 and the control names from 1, so index 0 holds PanelBorneInf1 and
  // PanelBorneSup1.
  for (int32_t b = 0; b < 5; ++b) {
    PanelBornesInf[size_t(b)] = &ControleFiche<TLumPanel>(*this, "PanelBorneInf" + std::to_string(b + 1));
    PanelBornesSup[size_t(b)] = &ControleFiche<TLumPanel>(*this, "PanelBorneSup" + std::to_string(b + 1));
  }
  // Chooses the cell text by column name. A class index accepted by ColonneClasse is used directly
  // in the row's Nombres and Moyennes and in TotauxClasses, so these vectors must be at least as
  // long as Classes.
  gestionProfils_ = std::make_unique<TGestionProfil>(NombreRubriques, [](const std::string& nom, uint32_t position) {
    const TRubriqueProfil* r = RubriqueDe(position);
    if (r == nullptr) return std::string();
    if (nom == "0") return LigneTitreCategorie(position);
    // A band's item is left empty because the drawing routine of ActualiserListes paints it, with
    // the bound panels on top.
    if (nom == "01") return r->Categorie == cpBandeMoyenne ? std::string() : TexteElement(*r);
    size_t i = 0;
    bool moyenne = false;
    if (!ColonneClasse(nom, i, moyenne)) return std::string();
    return moyenne ? TexteMoyenne(r->Moyennes[i])
                   : TexteNombreProfil(r->Nombres[i], ProfilCourant.TotauxClasses[i], false);
  });
  // One row while there are classes, none otherwise. Its single title column is "0"; the class
  // columns carry the same names as in the profile, so ColonneClasse reads both.
  gestionTotalClasse_ = std::make_unique<TGestionProfil>(
      [] { return ProfilCourant.Classes.empty() ? 0 : 1; },
      [](const std::string& nom, uint32_t) {
        if (nom == "0") return TexteCellule("EcnAffProfilClasseTotalClasse", "Total classe");
        size_t i = 0;
        bool moyenne = false;
        if (!ColonneClasse(nom, i, moyenne)) return std::string();
        return moyenne ? TexteMoyenne(ProfilCourant.MoyennesClasses[i]) : std::to_string(ProfilCourant.EffectifsClasses[i]);
      });
  // Same rows as the profile, with two columns for the whole level: "a" for the count and "b" for
  // the mean.
  gestionTotal_ = std::make_unique<TGestionProfil>(NombreRubriques, [](const std::string& nom, uint32_t position) {
    const TRubriqueProfil* r = RubriqueDe(position);
    if (r == nullptr) return std::string();
    return nom == "b" ? TexteMoyenne(r->Moyenne) : TexteNombreProfil(r->Total, ProfilCourant.TotalNiveau, true);
  });
  RemplirNiveaux();
}

TFicheProfilClasse::~TFicheProfilClasse() {
  if (FicheProfilClasse == this) FicheProfilClasse = nullptr;
}

namespace {
// The level the user last chose in the combo (its position); -1 until he chooses one.
int32_t& PositionNiveauMemorisee() {
  // A static, so the choice survives the release of the form and a reopened page comes back to it.
  static int32_t position = -1;
  return position;
}

// Before the user chose, the first level of the combo that has classes (the first level when
// none has): the page never opens on an empty level while a level with classes exists.
int32_t PositionNiveauInitiale(const std::vector<uint32_t>& niveaux) {
  for (size_t i = 0; i < niveaux.size(); ++i)
    if (DonnerNombreClassesDuNiveau(niveaux[i]) > 0) return int32_t(i);
  return 0;
}
}  // namespace

void TFicheProfilClasse::RemplirNiveaux() {
  // NiveauxCombo and the combo's items are cleared and filled together and must stay parallel:
  // NiveauChoisi uses the combo's index to read the level's number from the vector.
  NiveauxCombo.clear();
  CBNiveau->Items().Clear();
  std::vector<std::pair<std::string, uint32_t>> niveaux;
  TableNiveau().Parcourir([&] {
    const std::string nom = NiveauCourant().Nom.Lire();
    // Levels without a name are left out, as the combo would show them as blank lines.
    if (!nom.empty()) niveaux.push_back({nom, TableNiveau().NumeroCourant()});
    return false;
  });
  // Sorted on the stored names before their conversion to screen text. Names that differ only by
  // case keep the order of the table.
  std::stable_sort(niveaux.begin(), niveaux.end(),
                   [](const auto& a, const auto& b) { return ComparerTextesSansCasse(a.first, b.first) < 0; });
  for (const auto& [nom, niveau] : niveaux) {
    CBNiveau->Items().Add(TexteBaseVersEcran(nom), intptr_t(niveau));
    NiveauxCombo.push_back(niveau);
  }
  if (!NiveauxCombo.empty()) {
    const int32_t position = PositionNiveauMemorisee() >= 0 ? PositionNiveauMemorisee() : PositionNiveauInitiale(NiveauxCombo);
    // The memory is a position and not a level, so it may pass the end of a shorter list: position
    // 7 with 5 levels becomes 4.
    CBNiveau->SetItemIndex(std::clamp(position, 0, int32_t(NiveauxCombo.size()) - 1));
  }
}

uint32_t TFicheProfilClasse::NiveauChoisi() const {
  const int32_t i = CBNiveau->ItemIndex();
  // Zero when nothing is selected (index -1) or when the combo is empty.
  return i >= 0 && size_t(i) < NiveauxCombo.size() ? NiveauxCombo[size_t(i)] : 0;
}

// Switches the page between its two headers: on the students tab the details of the class,
// elsewhere the level's title and combo. Elsewhere it stops after setting what is visible, since
// the class labels are hidden there. The class comes from the caller, 0 when there is none.
void TFicheProfilClasse::ActualiserEntete(uint32_t classe) {
  const bool ongletEleves = OngletCourant == 1;
  PanelTitreOngletDonnee->SetVisible(ongletEleves);
  // On the students tab the level is the class's: no level to choose.
  ControleFiche<TLabel>(*this, "LabelTitreNiveau").SetVisible(!ongletEleves);
  CBNiveau->SetVisible(!ongletEleves);
  if (!ongletEleves) return;
  // Each label: its key, then what the class says of it (nothing without a class).
  std::string niveau, eleves = " - ", releve, notation, professeur, bulletin;
  if (classe != 0) {
    TDescriptionPeriode periode;
    // The students are counted over the dates of the selected period, so the number follows the
    // period selector.
    DonnerDatesPeriodeSelectionnee(periode);
    eleves = std::to_string(CompterElevesDeClasse(classe, periode.Debut, periode.Fin)) + " " +
             TexteCle("KorConstEleves", "\xE9l\xE8ves");
    TableClasse().SurReference(classe, [&] {
      const TArticleClasse& c = ClasseCourante();
      // The comma expression stores the name and then returns true, the result these record visits
      // give. A level or teacher not found leaves its text empty.
      TableNiveau().SurReference(c.Niveau, [&] { return niveau = NiveauCourant().Nom.Lire(), true; });
      DonnerLibelleTypeDecoupage(c.Notation, notation);
      if (c.Professeur1 != 0) professeur = DonnerCiviliteNomProfesseurDeReference(c.Professeur1, true, false);
      return true;
    });
    DonnerNomMaquetteReleveClasse(classe, releve);
    bulletin = DonnerNomBulletin(DonnerBulletinDeClasse(classe));
  }
  // Without a class a label keeps its title alone, so the previous class's details do not stay on
  // screen. The values come as stored text and are converted here, while the key's text is already
  // screen text.
  const auto avecClasse = [classe](const char* cle, const char* defaut, const std::string& valeur) {
    std::string texte = TexteCle(cle, defaut);
    if (classe != 0) texte += " " + TexteBaseVersEcran(valeur);
    return texte;
  };
  LabelNiveau->SetCaption(avecClasse("KorConstNiveau", "Niveau", niveau));
  LabelNbEleves->SetCaption(eleves);
  LabelReleve->SetCaption(avecClasse("EcnAffProfilClasseMaquetteReleve", "Mod\xE8le de relev\xE9 :", releve));
  LabelNotation->SetCaption(avecClasse("EcnAffProfilClasseNotation", "Notation :", notation));
  LabelProfPrinc->SetCaption(avecClasse("EcnAffProfilClasseProfPrincipal", "Professeur principal :", professeur));
  LabelBulletin->SetCaption(avecClasse("EcnAffProfilClasseMaquetteBulletin", "Mod\xE8le de bulletin :", bulletin));
  // Red while the header asks for a class, black once it names one.
  TitreAffichage->ChangeFont([classe](TFont& font) { font.Color = classe != 0 ? clBlack : clRed; });
  TitreAffichage->SetCaption(
      classe != 0 ? "  " + TexteCle("EcnAffProfilClasseProfilDeLaClasse", "Profil de la classe") + " " +
                        TexteBaseVersEcran(DonnerNomClasseDeReference(classe))
                  : "  " + TexteCle("EcnAffProfilClasseSelectionnezUneClasse", "S\xE9lectionnez une classe"));
  // The header's labels stand in a row, so they are placed again after their captions have
  // changed.
  ReplacerControles(*this);
}

// Full refresh in a fixed order: header, computation into ProfilCourant, families label, then
// lists. The later steps read the result of the computation, so none of them may move before it.
void TFicheProfilClasse::ActualiserProfilClasse(bool AvecSelection) {
  const uint32_t classe = ClasseDeLOngletEleves();
  ActualiserEntete(classe);
  // The students tab hands over the class, with level 0, and asks for the selection whatever the
  // caller passed. Elsewhere the level of the combo is used and AvecSelection goes through
  // unchanged.
  if (OngletCourant == 1) ActualiserProfilClasses(true, true, classe, 0);
  else ActualiserProfilClasses(AvecSelection, false, 0, NiveauChoisi());
  const TProfilClasses& p = ProfilCourant;
  BtnSelectionMatiere->SetEnabled(p.FamillesDuNiveau > 0);
  std::string hint;
  // Three cases: no family for the level, which also disables the choice button, all of them
  // chosen, or a part shown as a fraction. With 3 chosen out of 8 the label reads "(3/8)" and the
  // tooltip names the three.
  if (p.FamillesDuNiveau == 0) {
    LabelMatieresChoisies->SetCaption(TexteCle("EcnAffProfilClassePasDeMatieres", "aucune mati\xE8re pour ce niveau"));
  } else if (p.FamillesSelectionnees.size() >= p.FamillesDuNiveau) {
    LabelMatieresChoisies->SetCaption(TexteCle("EcnAffProfilClasseToutes", "toutes"));
  } else {
    LabelMatieresChoisies->SetCaption("(" + std::to_string(p.FamillesSelectionnees.size()) + "/" +
                                      std::to_string(p.FamillesDuNiveau) + ")");
    for (uint32_t famille : p.FamillesSelectionnees)
      TableMetaMatiere().SurReference(famille, [&] {
        hint += (hint.empty() ? "" : " - ") + TexteBaseVersEcran(MetaMatiereCourante().Libelle.Lire());
        return true;
      });
  }
  // In the first two cases the hint is empty, which removes the names left by an earlier partial
  // choice.
  LabelMatieresChoisies->Hint = LabelMatiere->Hint = BtnSelectionMatiere->Hint = hint;
  ActualiserListes();
}

// Rebuilds the three lists from ProfilCourant: columns, title groups, rows, row heights, then the
// message and the bound panels. Columns are declared again each time because their number follows
// the classes. The placing comes last, as it measures what the earlier steps set up.
void TFicheProfilClasse::ActualiserListes() {
  const TProfilClasses& p = ProfilCourant;
  const bool avecListes = !p.Rubriques.empty();
  const TLargeursProfil largeurs = LargeursProfil(ClasseLargeurFenetre);
  // The category column holds its title's longest word ("\xC9tablissement") at every width.
  const int32_t categorie = std::max(largeurs.Categorie, 100);
  // The item column widens to the longest school label, so that no name is cut on screen.
  int32_t element = largeurs.Element;
  for (const TRubriqueProfil& r : p.Rubriques)
    if (r.Categorie == cpEtablissement)
      element = std::max(element, ListeProfils->Canvas().TextWidth(TexteBaseVersEcran(TexteElement(r))) + 10);
  std::vector<TColonneTexte> colonnes = {{"0", categorie, "", ""}, {"01", element, "", ""}};
  // The totals row has one title column as wide as the profile's two together, so the class
  // columns of both lists stand under each other.
  std::vector<TColonneTexte> totalClasse = {{"0", categorie + element, "", ""}};
  for (size_t i = 1; i <= p.Classes.size(); ++i)
    for (const char* cote : {"a", "b"}) {
      // Each class gives a pair of columns named by its rank from 1: class 3 has "3a" for the
      // count and "3b" for the mean. Both lists use the same names and widths.
      colonnes.push_back({std::to_string(i) + cote, largeurs.Classe, "", "", false, DT_CENTER, DT_CENTER});
      totalClasse.push_back({std::to_string(i) + cote, largeurs.Classe, "", "", false, DT_CENTER, DT_CENTER});
    }
  // Kept by the list and run at later paints. What p refers to is the global ProfilCourant, so the
  // reference stays good after this method returns.
  const auto titreProfils = [&p](const std::string& nom, int32_t row) -> std::string {
    if (nom == "0" || nom == "01") return row == 0 ? "Classes " : "    Rubriques";
    size_t i = 0;
    bool moyenne = false;
    if (!ColonneClasse(nom, i, moyenne)) return std::string();
    return row == 0 ? TexteBaseVersEcran(DonnerNomClasseDeReference(p.Classes[i])) : TitreNombreOuMoyenne(moyenne);
  };
  const auto gras = [](TCanvas& canvas, const std::string& colonne, uint32_t) {
    canvas.Font.Style = colonne == "0" || (!colonne.empty() && colonne.back() == 'b') ? fsBold : 0;
    canvas.Font.Color = clBlack;
    canvas.Brush.Color = clWhite;
  };
  TOptionsColonnesTexte options;
  options.PreparerCellule = gras;
  options.PeindreTitre = [titreProfils](TLumStringList& l, const std::string& nom, int32_t col, int32_t row,
                                        const TRect& r) { PeindreTitreProfil(l, nom, col, row, r, titreProfils); };
  // A band's item: "between" and "and" around the two bound panels.
  options.DessinerCellule = [](TCanvas& canvas, const std::string& colonne, uint32_t position, const TRect& r) {
    const TRubriqueProfil* rubrique = RubriqueDe(position);
    if (colonne != "01" || rubrique == nullptr || rubrique->Categorie != cpBandeMoyenne) return false;
    canvas.FillRect(r);
    // One translated text holds both words, separated by a bar. Without a bar the whole text is
    // painted as the first word and nothing follows.
    const std::string texte = TexteCle("EcnAffProfilClasseEntreEt", "Entre|et");
    const size_t barre = texte.find('|');
    // These offsets go with those of PlacerBorne: the first word ends at 38, where the lower panel
    // begins (37 to 55), and the second lies from 60 to 85, just before the upper panel (84 to
    // 102). The item column is at least 110 wide, so it holds them. Change both places together.
    DessinerTexteDansRect(canvas, {r.Left + 3, r.Top, r.Left + 38, r.Bottom}, texte.substr(0, barre),
                          DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (barre != std::string::npos)
      DessinerTexteDansRect(canvas, {r.Left + 60, r.Top, r.Left + 85, r.Bottom}, texte.substr(barre + 1),
                            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return true;
  };
  ListeProfils->SupprimerColonnes();
  DeclarerColonnesTexte(*ListeProfils, *gestionProfils_, colonnes, options);
  for (const char* nom : {"0", "01"}) {
    // Both corner columns share group 1000 on the two title rows, a number kept apart from the
    // class groups, which count from 1. The class columns below are grouped on the first title row
    // alone: the name spans the pair while "Nb" and "Moy." keep a cell each.
    ListeProfils->DefinirGroupeTitre(nom, 1000, 0);
    ListeProfils->DefinirGroupeTitre(nom, 1000, 1);
  }
  for (size_t i = 1; i <= p.Classes.size(); ++i)
    for (const char* cote : {"a", "b"}) ListeProfils->DefinirGroupeTitre(std::to_string(i) + cote, int32_t(i), 0);
  // Without classes the two title columns are the only ones, and none is fixed then.
  ListeProfils->SetFixedCols(p.Classes.empty() ? 0 : 2);
  gestionProfils_->Initialiser();
  ActualiserLignesTexte(*ListeProfils, *gestionProfils_);

  TOptionsColonnesTexte optionsClasse;
  optionsClasse.PreparerCellule = [](TCanvas& canvas, const std::string& colonne, uint32_t) {
    canvas.Font.Style = colonne == "0" || colonne.back() == 'b' ? fsBold : 0;
    canvas.Font.Color = clBlack;
    canvas.Brush.Color = kCouleurTotal;
  };
  ListeTotalClasse->SupprimerColonnes();
  DeclarerColonnesTexte(*ListeTotalClasse, *gestionTotalClasse_, totalClasse, optionsClasse);
  ListeTotalClasse->SetFixedCols(p.Classes.empty() ? 0 : 1);
  // On the students tab only the columns of the class picked show.
  const uint32_t classeChoisie = ClasseDeLOngletEleves();
  for (size_t i = 0; i < p.Classes.size(); ++i)
    for (const char* cote : {"a", "b"}) {
      const bool visible = OngletCourant != 1 || p.Classes[i] == classeChoisie;
      // The same columns are shown or hidden in both lists; a difference would shift the totals
      // away from their classes. The level's totals on the right still cover the whole level.
      ListeProfils->DefinirColonneVisibleParNom(std::to_string(i + 1) + cote, visible);
      ListeTotalClasse->DefinirColonneVisibleParNom(std::to_string(i + 1) + cote, visible);
    }
  gestionTotalClasse_->Initialiser();
  ActualiserLignesTexte(*ListeTotalClasse, *gestionTotalClasse_);

  TOptionsColonnesTexte optionsTotal;
  optionsTotal.PreparerCellule = [](TCanvas& canvas, const std::string& colonne, uint32_t position) {
    canvas.Font.Style = colonne == "b" ? fsBold : 0;
    canvas.Font.Color = clBlack;
    // Even positions are tinted and odd ones white, starting with white on the first row under the
    // titles.
    canvas.Brush.Color = position % 2 == 0 ? kCouleurTotal : clWhite;
  };
  const std::string titreTotal = OngletCourant == 1 ? TexteCle("EcnAffProfilTotalNiveau", "Total niveau")
                                                    : TexteCle("EcnAffProfilClasseTotal", "Total");
  optionsTotal.PeindreTitre = [titreTotal](TLumStringList& l, const std::string& nom, int32_t col, int32_t row,
                                           const TRect& r) {
    PeindreTitreProfil(l, nom, col, row, r, [&titreTotal](const std::string& n, int32_t ligne) {
      return ligne == 0 ? titreTotal : TitreNombreOuMoyenne(n == "b");
    });
  };
  ListeTotal->SupprimerColonnes();
  DeclarerColonnesTexte(*ListeTotal, *gestionTotal_,
                        {{"a", largeurs.Classe, "", "", false, DT_CENTER, DT_CENTER},
                         {"b", largeurs.Classe, "", "", false, DT_CENTER, DT_CENTER}},
                        optionsTotal);
  // Both columns are in one group on the first title row, so "Total" is painted once across the
  // count and the mean.
  ListeTotal->DefinirGroupeTitre("a", 1, 0);
  ListeTotal->DefinirGroupeTitre("b", 1, 0);
  gestionTotal_->Initialiser();
  ActualiserLignesTexte(*ListeTotal, *gestionTotal_);

  // Every row at the list's height, but the double rows twice as high in both lists.
  for (TLumStringList* l : {ListeProfils, ListeTotal})
    for (int32_t row = 0; row < l->RowCount(); ++row) {
      // Turns a list row into a position from 1: with 2 fixed rows, row 2 is position 1. Title
      // rows give 0 or less and keep the normal height. This needs the row counts set by the
      // refreshes above, and equal heights in both lists keep their rows facing each other.
      const int32_t position = row - l->FixedRows() + 1;
      l->DefinirHauteurLigne(row, position >= 1 && EstRangDouble(uint32_t(position)) ? 2 * kHauteurLigneProfil
                                                                                      : kHauteurLigneProfil);
    }
  ListeProfils->SetVisible(avecListes);
  ListeTotalClasse->SetVisible(avecListes);
  ListeTotal->SetVisible(avecListes);
  // The message where there is nothing to show.
  std::string message;
  // On the students tab without a class no message is given, since the header already asks for
  // one. When there are rows, the message tells how many classes were left out.
  if (!avecListes) {
    if (OngletCourant != 1)
      message = TexteCle("EcnAffProfilClassePasDeNotesPourMatieres", "Aucune note pour les mati\xE8res choisies");
    else if (ClasseDeLOngletEleves() != 0)
      message = TexteCle("EcnAffProfilClassePasDeNotesPourMatieresDeLaClasse",
                         "Aucune note pour les mati\xE8res de la classe");
  } else if (p.ClassesNonAffichees > 0) {
    message = TexteCle("EcnAffProfilClasseTropDeClasses", "Classes non affich\xE9" "es (plus de 50 classes) : ") +
              std::to_string(p.ClassesNonAffichees);
  }
  LabelMessageProfil->SetCaption(message);
  LabelMessageProfil->SetVisible(!message.empty());
  // The bound panels of the band rows.
  const TBornesProfil& bornes = BornesProfil();
  for (size_t b = 0; b < 5; ++b) {
    PanelBornesInf[b]->SetCaption(std::to_string(bornes.Inf[b]));
    PanelBornesSup[b]->SetCaption(std::to_string(bornes.Sup[b]));
    // Shown whenever the lists are, even for a band without a row: PlacerBorne puts such a panel
    // outside the visible area.
    PanelBornesInf[b]->SetVisible(avecListes);
    PanelBornesSup[b]->SetVisible(avecListes);
  }
  ReplacerControles(*this);
}

TDispositionListesProfil TFicheProfilClasse::Disposition() {
  const TWinControl& corps = ControleFiche<TWinControl>(*this, "PanelCorps");
  // A limit of 1048576 pixels, far beyond real sizes, so the lists report the full width of their
  // content and not the width they have now.
  constexpr int32_t kSansBorne = 1 << 20;
  TMesuresListesProfil m;
  m.Largeur = corps.ClientWidth();
  m.Hauteur = corps.ClientHeight();
  m.HauteurLigne = ListeProfils->DefaultRowHeight();
  m.LignesFixes = ListeProfils->FixedRows();
  m.Rubriques = NombreRubriques();
  m.RangsDoubles = CompterRangsDoubles();
  // The height limit is the one DispositionListesProfil applies, the body less 40, so the width is
  // measured under the height the list will get. At least 1 is passed when the body is very low.
  m.LargeurProfils = ListeProfils->TailleContenu(kSansBorne, std::max(m.Hauteur - 40, 1)).X;
  m.LargeurTotal = ListeTotal->TailleContenu(kSansBorne, kSansBorne).X;
  return DispositionListesProfil(m);
}

TRect TFicheProfilClasse::PlacerBorne(int32_t bande, bool superieure) {
  int32_t ligne = -1;
  for (size_t i = 0; i < ProfilCourant.Rubriques.size(); ++i)
    if (ProfilCourant.Rubriques[i].Categorie == cpBandeMoyenne && ProfilCourant.Rubriques[i].Element == bande)
      ligne = int32_t(i) + ListeProfils->FixedRows();
  // A band without a row gets a rectangle of the normal 18 by 18 size but left of and above the
  // list's corner, where it is out of sight.
  if (ligne < 0) return {-40, -40, -22, -22};
  const TRect r = ListeProfils->DonnerRectCellule(1, ligne);
  // Column 1 is the item column. For a cell with left 100, top 50 and bottom 72, the lower panel
  // goes to 137 and the upper one to 184, both at top 50 + (22 - 18) / 2 = 52.
  const int32_t gauche = r.Left + (superieure ? 85 : 38) - 1;
  const int32_t haut = r.Top + (r.Bottom - r.Top - 18) / 2;
  return {gauche, haut, gauche + 18, haut + 18};
}

// Edits a bound in place, over the panel that was clicked. An entry that is abandoned, not a
// number or refused leaves the bounds, the caption and the profile as they were.
void TFicheProfilClasse::SaisirBorne(TComponent* Sender, bool superieure) {
  auto* panneau = dynamic_cast<TLumPanel*>(Sender);
  if (panneau == nullptr) return;
  const int32_t bande = int32_t(panneau->Tag);
  TypeToucheDeValidation touche{};
  std::string texte = panneau->Caption();
  if (!SaisirTexteDansRect(ListeProfils, TypeDonneeTexte, panneau->BoundsRect(), 8, true, false, false,
                           ValiderParRetourOuTabulation, touche, texte))
    return;
  int32_t valeur = -1;
  try {
    size_t fin = 0;
    valeur = std::stoi(texte, &fin);
    // stoi stops at the first character that is not a digit: "12x" gives 12 with 2 characters read
    // out of 3. Such a text is turned into -1 instead of being taken as 12.
    if (fin != texte.size()) valeur = -1;
  } catch (const std::exception&) {
    return;
  }
  // The model decides whether the bound is accepted. The caption changes after that, and the
  // profile is computed again because moving a bound moves students between bands.
  if (!ModifierBorneProfil(BornesProfil(), bande, superieure, valeur)) return;
  panneau->SetCaption(std::to_string(valeur));
  ActualiserProfilClasse(false);
}

void TFicheProfilClasse::PanelBornesMoyenneSupOnClick(TComponent* Sender) { SaisirBorne(Sender, true); }
void TFicheProfilClasse::PanelBornesMoyenneInfOnClick(TComponent* Sender) { SaisirBorne(Sender, false); }

void TFicheProfilClasse::CBNiveauChange(TComponent*) {
  // Remembered here and nowhere else, so the page keeps picking a level by itself until the user
  // has used the combo.
  PositionNiveauMemorisee() = CBNiveau->ItemIndex();
  // The remembered families belonged to the former level. They are cleared before the refresh,
  // which must not start from them.
  FamillesProfilMemorisees().clear();
  ActualiserProfilClasse(true);
}

void TFicheProfilClasse::ListeProfilsTopLeftChanged(TLumCustomAbstractList* Sender) {
  if (Sender == nullptr) return;
  // Both lists call this handler, and the Tag gives the sender: 0 is the profile, so the totals
  // follow, and the other way round.
  TLumCustomAbstractList* autre = Sender->Tag == 0 ? static_cast<TLumCustomAbstractList*>(ListeTotal) : ListeProfils;
  // Moving the other list calls this handler again with the roles exchanged. The comparison finds
  // equal rows then and ends the exchange. The horizontal position of the list moved is kept.
  if (autre->TopRow() != Sender->TopRow()) autre->DeplacerHautGauche(autre->LeftCol(), Sender->TopRow());
}

void TFicheProfilClasse::ListeTotalClasseTopLeftChanged(TLumCustomAbstractList* Sender) {
  if (Sender == nullptr) return;
  // The class totals row has one title column where the profile has two.
  const int32_t colonne = Sender->LeftCol() + ListeProfils->FixedCols() - Sender->FixedCols();
  // With 2 fixed columns against 1, column 4 at the left of the totals row puts column 5 at the
  // left of the profile. The totals row holds the horizontal scroll bar and drives the profile,
  // whose own handler passes on rows alone.
  if (ListeProfils->LeftCol() != colonne) ListeProfils->DeplacerHautGauche(colonne, ListeProfils->TopRow());
}

void TFicheProfilClasse::ListeProfilsSurSelection(TLumCustomAbstractList*) {
  // The totals list takes no selection of its own and mirrors the profile's. The row numbers can
  // be copied as they are because both lists have the same fixed and data rows.
  ListeTotal->ViderSelection();
  for (int32_t i = 1; i <= ListeProfils->DonnerNombreLignesSelectionnees(); ++i)
    ListeTotal->AjouterLigneSelectionnee(ListeProfils->DonnerLigneSelectionnee(i));
  ListeTotal->InvaliderListe();
}

void TFicheProfilClasse::ListeProfilsMouseMove(TComponent* Sender, TShiftState, int32_t X, int32_t Y) {
  // A known school's item names the school and its code, whatever its width.
  const TListCoord c = ListeProfils->CalculerCelluleDePoint(X, Y, ListeProfils->CalculerInfosDessin());
  std::string nom;
  ListeProfils->DonnerNomColonneAPosition(c.X + 1, nom);
  // Title rows give null, and RubriqueDe refuses a point under the last row, so the tests below
  // need no other range check.
  const TRubriqueProfil* r = c.Y >= ListeProfils->FixedRows() ? RubriqueDe(uint32_t(c.Y - ListeProfils->FixedRows() + 1)) : nullptr;
  if (ListeProfils->ShowHint && nom == "01" && r != nullptr && r->Categorie == cpEtablissement && r->Valeur != 0) {
    ListeProfils->Hint = TexteBaseVersEcran(LibelleEtablissement(uint32_t(r->Valeur), true));
    Application().ActivateHint(Screen().CursorPos());
    return;
  }
  // Other cells get a bubble from the general routine for cut texts. The text comes from the
  // provider and not from the painter, so it is converted to screen text here.
  AfficherBulleCelluleTronqueeParMethode(Sender, X, Y, [this](int32_t position, int32_t ligne, std::string& colonne) {
    ListeProfils->DonnerNomColonneAPosition(position, colonne);
    std::string texte;
    gestionProfils_->DonnerTexteCelluleAPosition(colonne, uint32_t(ligne), texte);
    ListeProfils->Hint = TexteBaseVersEcran(texte);
  });
}

void TFicheProfilClasse::ListeProfilsSurSauverPointeurs(TLumCustomAbstractList*) { SauverPositionRubrique(); }

bool TFicheProfilClasse::ListeProfilsSurAccederAuPremier(TLumCustomAbstractList* Sender, TListCoord Cellule) {
  // The row becomes a position from 1, and title rows become 0 instead of wrapping to a huge
  // unsigned number: with 2 fixed rows, row 2 gives 1 and row 0 gives 0.
  return PositionnerRubriqueProfil(uint32_t(std::max(Cellule.Y - Sender->FixedRows() + 1, 0)));
}

bool TFicheProfilClasse::ListeProfilsSurAvancer(TLumCustomAbstractList*, TListCoord) { return AvancerRubriqueProfil(); }

void TFicheProfilClasse::ListeProfilsSurRestaurerPointeurs(TLumCustomAbstractList*) { RestaurerPositionRubrique(); }

// Lets the user choose the families the profile is computed on. The level is the combo's, or the
// selected class's own level on the students tab, where the combo is hidden.
void TFicheProfilClasse::BtnSelectionMatiereClick(TComponent*) {
  uint32_t niveau = NiveauChoisi();
  if (const uint32_t classe = ClasseDeLOngletEleves())
    TableClasse().SurReference(classe, [&] { return niveau = ClasseCourante().Niveau, true; });
  std::vector<uint32_t> familles;
  ParcourirMetaMatieresDeNiveau(niveau, [&] { return familles.push_back(TableMetaMatiere().NumeroCourant()), false; });
  if (familles.empty()) return;
  // The level's families in a tick list, the chosen ones ticked; at least one stays ticked.
  TListeNumeros cochees{};
  // The ticks start from the families of the current computation, so accepting without a change
  // gives the same profile.
  for (uint32_t famille : ProfilCourant.FamillesSelectionnees) AjouterDansListeNumeros(famille, cochees);
  const int32_t resultat = ChoisirCoches(
      {100, 100}, TexteCle("EcnCriteresSelectionAbsRetSelectionMetaMatieres", "S\xE9lection des mati\xE8res"), "",
      [&] {
        int32_t rang = 0;
        for (uint32_t famille : familles)
          TableMetaMatiere().SurReference(famille, [&] {
            return AjouterCoche(cochees, true, ++rang, famille, MetaMatiereCourante().Libelle.Lire()), true;
          });
      },
      1, false, cochees, 180);
  // Copied into a vector before the number list is released, since the rest of the method needs
  // the choice.
  std::vector<uint32_t> choisies;
  for (uint32_t i = 1; i <= cochees.nombre; ++i) choisies.push_back(DonnerElementListeNumeros(cochees, i));
  LibererListeNumeros(cochees);
  if (resultat == mrOk && !choisies.empty()) {
    // The computation's own families and the remembered ones are both replaced before the refresh,
    // so it finds the new choice in either place.
    ProfilCourant.FamillesSelectionnees = choisies;
    FamillesProfilMemorisees() = choisies;
    ActualiserProfilClasse(false);
  }
  // Also reached after an accepted choice: the memory then takes the families the refresh ended
  // with. After a cancelled choice it takes those still in use.
  FamillesProfilMemorisees() = ProfilCourant.FamillesSelectionnees;
}

// ---------------------------------------------------------------- activation

void ActiverProfilClasse(TWinControl* Parent, TControl* Apres) {
  // A second activation does nothing until DesactiverProfilClasse has run, so the panel is not
  // docked twice.
  if (ProfilClasseActif || Parent == nullptr) return;
  // A form left in the release queue by the last deactivation is taken out and deleted, and a new
  // one is made. The new form reads the levels and the tab's colour again.
  if (FicheProfilClasse && RetirerFicheALiberer(FicheProfilClasse)) {
    delete FicheProfilClasse;
    FicheProfilClasse = nullptr;
  }
  if (FicheProfilClasse == nullptr) FicheProfilClasse = new TFicheProfilClasse(&Application());
  TFicheProfilClasse& f = *FicheProfilClasse;
  ProfilClasseActif = true;
  f.PanelAffichageProfilClasse->Hide();
  // The panel alone moves into the host; the form stays its owner and keeps the handlers and
  // providers. The panel is hidden during the move and shown once docked.
  DockerEmpile(f, *f.PanelAffichageProfilClasse, *Parent, Empiler().Taille(TPlacement::Reste, TPlacement::Reste), Apres);
  f.PanelAffichageProfilClasse->Show();
  f.ActualiserProfilClasse(true);
  // Off the students tab the page carries its own period selector (the periods of some class).
  if (OngletCourant != 1 && !PanneauPeriodeAffiche) {
    // Reached when no other screen is showing the period selector. The page is placed again
    // afterwards, since the title bar has one more element in its row.
    f.LumPanelComboPeriode->Show();
    AfficherPanneauPeriode(f.LumPanelComboPeriode, 5, false);
    ReplacerControles(f);
  }
}

void DesactiverProfilClasse() {
  if (!ProfilClasseActif) return;
  // Cleared first, so the refresh and placing functions below already do nothing while the page is
  // taken apart.
  ProfilClasseActif = false;
  TFicheProfilClasse* f = FicheProfilClasse;
  // Done before the test of the form, so the computed data is released even when the form is
  // already gone.
  LibererProfilClasses(ProfilCourant, false);
  if (f == nullptr) return;
  // The selector is shared between screens, so it is hidden only when it stands in this page's own
  // panel.
  if (PanneauPeriodeAffiche && FicheAffichagePeriode != nullptr &&
      FicheAffichagePeriode->PanelPeriode->Parent() == f->LumPanelComboPeriode)
    MasquerPanneauPeriode();
  f->LumPanelComboPeriode->Hide();
  f->PanelAffichageProfilClasse->Hide();
  // The panel goes back to its own form before the release, so it no longer depends on the host's
  // life and goes away with the form.
  DockerEmpile(*f, *f->PanelAffichageProfilClasse, *f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  f->PanelAffichageProfilClasse->Show();
  AjouterFicheALiberer(FicheProfilClasse, FicheProfilClasse);
}

void ActualiserProfilClasse(bool AvecSelection) {
  // The hook may call at a moment when the page is closed. The pointer alone would not do, as the
  // form can still be waiting for its release.
  if (!ProfilClasseActif || FicheProfilClasse == nullptr) return;
  FicheProfilClasse->ActualiserProfilClasse(AvecSelection);
}

void DisposerProfilClasse() {
  // Places the controls again without a new computation, which is enough when the room has changed
  // and the data has not.
  if (ProfilClasseActif && FicheProfilClasse) ReplacerControles(*FicheProfilClasse);
}

void InitialiserAffichageProfilClasse() {
  EnregistrerDescriptionFiche("FicheProfilClasse", DescriptionProfilClasse(), GestionnairesProfilClasse());
  // Other screens reach the page through these three hooks, without knowing the form. The first
  // one wraps the activation because the hook passes the parent alone.
  TCrochetsPageEcran& page = CrochetsEcrans().PageProfilClasse;
  page.Afficher.Installer(UNITE_PROFIL, [](TWinControl* p) { ActiverProfilClasse(p); });
  page.Masquer.Installer(UNITE_PROFIL, DesactiverProfilClasse);
  page.Actualiser.Installer(UNITE_PROFIL, [](bool recharger) { ActualiserProfilClasse(recharger); });
}

}  // namespace korvale
