/*
 * Builds the teachers side list and keeps the shared teachers selection in step with it. One table
 * of column entries supplies both the cell texts and the sort keys, so the two cannot drift apart.
 * `RemplirListeProfesseurs` saves the old first keys, rebuilds the sort table from the visible
 * teachers, writes the keys and refreshes the grid, then `LireSelectionListeProfesseurs` publishes
 * the selection, moves the teacher table, and refreshes the current tab and the title. Column
 * texts read the current teacher record, so callers must place the teacher table first. The sort
 * table, sort column and window pointer are globals reset together on release.
 */
#include "screens/people/EcnListeProfesseurs.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "domain/structure/KorClasse.h"
#include "domain/structure/KorInfosProfesseur.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorColon.h"
#include "screens/general/KorListeClasses.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/UtilitairesEcrans.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "users/DroitsSession.h"

namespace korvale {

PXi TableTriProfesseurs = nullptr;
// Follows the list's sort cursor at each refill and returns to the name column on release, so a
// new window starts sorted by name.
std::string ColonneTriProfesseurs = "ColProfNom";
TArticleProfesseur ProfesseurCourantListe{};
// Brought up to date from the selection at each reading by `MettreAJourOrdreSelection`, and freed
// with the window.
TListeNumeros ProfesseursCompares;
TFicheListeProfesseurs* FicheListeProfesseurs = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheListeProfesseurs);

namespace {

TListeAnnexe& EcnListeProfesseursEntree() { return ListesAnnexes[2]; }

// A text of the current teacher's details record (empty without one).
template <class F>
std::string EcnListeProfesseursInfos(F lire) {
  const uint32_t infos = ProfesseurCourant().InfosProfesseur;
  std::string texte;
  if (infos != 0 && TableInfosProfesseur().Xi())
    TableInfosProfesseur().SurReference(infos, [&] { return texte = lire(InfosProfesseurCourant()), true; });
  return texte;
}

// Covers the column places from `Premier` to `Dernier`, both included. `VideEnDernier` affects
// sorting only: an empty text then gets a key that places it after ordinary names.
struct TCleColonneProfesseur {
  uint8_t Premier, Dernier;
  bool VideEnDernier;
  std::string (*Texte)(uint8_t genre);
};

// The places are those returned by `DonnerRangColonneProfesseur`. Places 9, 10, 23 and 25 have no
// entry: their cells are empty and they give no sort key. The ranges must not overlap, because the
// searches stop at the first match.
const TCleColonneProfesseur ClesColonnesProfesseur[] = {
    {0, 0, false, [](uint8_t) { return ProfesseurCourant().Nom.Lire(); }},
    {1, 1, true, [](uint8_t) { return DonnerCiviliteProfesseur(); }},
    {2, 2, false, [](uint8_t) { return ProfesseurCourant().Nom.Lire(); }},
    {3, 3, true, [](uint8_t) { return ProfesseurCourant().Prenom.Lire(); }},
    {4, 4, true,
     [](uint8_t) {
       std::string t;
       DonnerClassesProfesseurPrincipal(t);
       return t;
     }},
    {5, 5, true,
     [](uint8_t) {
       std::string t;
       DonnerSousFamilleFiltree(t);
       return t;
     }},
    {6, 6, true, [](uint8_t) { return DonnerNomAutorisationProfesseur(); }},
    {7, 7, true, [](uint8_t) { return DonnerEMailProfesseur(0); }},
    {8, 8, true, [](uint8_t) { return DonnerIdentifiantProfesseur(); }},
    {11, 11, true, [](uint8_t) { return DonnerIdentifiantENTProfesseur(); }},
    {12, 20, true,
     [](uint8_t g) {
       // One entry serves nine places, so the place is passed down to pick the field; the default
       // case is place 20.
       return EcnListeProfesseursInfos([g](const TArticleInfosProfesseur& i) {
         switch (g) {
           case 12: return i.Adresse1.Lire();
           case 13: return i.Adresse2.Lire();
           case 14: return i.Adresse3.Lire();
           case 15: return i.Adresse4.Lire();
           case 16: return i.Ville.Lire();
           case 17: return i.CodePostal.Lire();
           case 18: return i.TelephoneFixe.Lire();
           case 19: return i.IndicatifPortable.Lire();
           default: return i.TelephonePortable.Lire();
         }
       });
     }},
    {21, 21, true, [](uint8_t) { return DonnerNumenProfesseur(); }},
    {22, 22, false,
     [](uint8_t) {
       // Ranks the first e-mail by its usage bits: bit 1 set gives "a", otherwise bit 2 gives "b",
       // otherwise "z". With both bits set the first test wins, so the value 3 gives "a". A
       // teacher without details ranks with "z".
       const std::string t = EcnListeProfesseursInfos([](const TArticleInfosProfesseur& i) {
         return std::string((i.EMails[0].Usages & 1) ? "a" : (i.EMails[0].Usages & 2) ? "b" : "z");
       });
       return t.empty() ? std::string("z") : t;
     }},
    {24, 24, false,
     [](uint8_t) {
       const std::string t = EcnListeProfesseursInfos(
           [](const TArticleInfosProfesseur& i) { return std::to_string(i.EMailParentAutorise); });
       // No details record counts the same as a stored value of 0.
       return t.empty() ? std::string("0") : t;
     }},
    {26, 26, false,
     [](uint8_t) {
       // A lone space is how this call's result is recognised as having no discipline; an
       // emptiness test would miss it, so this entry supplies the last-sorting text itself.
       const std::string t = DonnerDisciplineProfesseur();
       return t == " " ? std::string("zzzz") : t;
     }},
};

// Returns the entry's text as it is, for display. The filler for empty values is added only in
// `DonnerCleProfesseur`, so a teacher without a first name shows an empty cell, not "zzzz".
std::string EcnListeProfesseursCellule(uint8_t genre) {
  for (const TCleColonneProfesseur& c : ClesColonnesProfesseur)
    if (genre >= c.Premier && genre <= c.Dernier) return c.Texte(genre);
  return {};
}

// Lets the grid read the sort table by line. Creating, freeing and filling are empty because
// `RemplirListeProfesseurs` and `LibererFicheListeProfesseurs` manage that table.
class TGestionListeProfesseurs : public TGestionAffichageListe {
 public:
  TGestionListeProfesseurs() : TGestionAffichageListe({"ColProfNom", "ColProfPrenom"}) {}
  void CreerTable() override {}
  void LibererTable() override {}
  void CompterLignes() override {
    NombreLignes = TableTriProfesseurs ? int32_t(DonnerNombreArticlesXi(TableTriProfesseurs)) : 0;
  }
  void RemplirTable() override {}
  void DonnerTexteCellule(const std::string&, uint32_t, std::string& texte, bool) override { texte.clear(); }
  // Changing the sort column needs new keys in the rows, hence a full refill.
  void Trier() override { RemplirListeProfesseurs(); }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    if (!PositionnerSurLigne(position)) return;
    const uint32_t professeur = uint32_t(LigneDeTri(TableTriProfesseurs).Numero);
    // The sort table holds only record numbers from the last fill, so a teacher may have gone
    // since; the cell then stays empty.
    if (TableProfesseur().Xi() && TableProfesseur().Existe(professeur))
      TableProfesseur().SurReference(professeur,
                                     [&] { return texte = EcnListeProfesseursCellule(DonnerRangColonneProfesseur(nom)), true; });
  }
  bool EstCelluleRenseignee(const std::string&, uint32_t) override { return false; }
  bool PositionnerSurLigne(uint32_t position) override {
    return TableTriProfesseurs && PositionnerXi(TableTriProfesseurs, 1, position);
  }
  void EmpilerPosition() override {
    if (TableTriProfesseurs) EmpilerPositionXi(TableTriProfesseurs);
  }
  bool DepilerPosition() override { return TableTriProfesseurs && DepilerPositionXi(TableTriProfesseurs); }
};

// Built on first use and shared by the constructor, the refills and
// `AppliquerColonnesListeProfesseurs`, which must all work on the same line count.
TGestionListeProfesseurs& EcnListeProfesseursGestion() {
  static TGestionListeProfesseurs gestion;
  return gestion;
}

const TDescriptionFiche& DescriptionListeProfesseurs() {
  // The common side-list description is extended once with the extraction button; the window and
  // its registration then use the same result.
  static const TDescriptionFiche d = [] {
    TDescriptionFiche description =
        DescriptionListeLaterale("Professeurs", "", "Liste des professeurs", "Professeurs");
    // Under the list, as wide as its caption: the window widens to it within the side area's
    // allowance.
    description.push_back({"BtnExtraire", "TButton", "PanelFenetreProfesseurs", Empiler(3).Taille(0, 25),
                           {"", "Extraire en fonction des mati\xC3\xA8res d'\xC3\xA9quivalence"}});
    return description;
  }();
  return d;
}

}  // namespace

// Writes the current teacher's key for a column place. Returns false and leaves `cle` untouched
// when the place has no entry, which the refill relies on to keep an earlier order.
bool DonnerCleProfesseur(uint8_t genre, TTexteCourt<40>& cle) {
  for (const TCleColonneProfesseur& c : ClesColonnesProfesseur)
    if (genre >= c.Premier && genre <= c.Dernier) {
      const std::string t = c.Texte(genre);
      // With an empty first name (place 3) the key is "zzzz"; an empty name (place 2) stays empty,
      // since its entry does not ask for the filler.
      ChaineVersCleDeTri(t.empty() && c.VideEnDernier ? "zzzz" : t, cle);
      return true;
    }
  return false;
}

// Works on the current teacher and replaces whatever `Texte` held. Two classes give "6A, 6B", in
// the order of the walk; no class, or no class table, gives an empty text.
void DonnerClassesProfesseurPrincipal(std::string& Texte) {
  Texte.clear();
  if (!TableClasse().Xi()) return;
  TTableDomaine::TPosition position(TableClasse());
  ParcourirClassesDuProfesseurPrincipal(TableProfesseur().NumeroCourant(), [&Texte] {
    if (!Texte.empty()) Texte += ", ";
    Texte += DonnerNomClasse();
    // False lets the walk continue to the next class.
    return false;
  });
}

// The other members are second names for controls of the base window. The button is looked up by
// name, so the name here must match the one in `DescriptionListeProfesseurs`.
TFicheListeProfesseurs::TFicheListeProfesseurs(TComponent* AOwner)
    : TFicheListeLaterale(AOwner, "Professeurs", DescriptionListeProfesseurs(), GestionnairesListeLaterale()),
      PanelFenetreProfesseurs(PanelFenetre),
      BtnExtraire(&ControleFiche<TButton>(*this, "BtnExtraire")),
      PanelTitreProfesseurs(PanelTitre),
      TitreListeProfesseurs(TitreListe),
      LabelProfesseurs(Libelle),
      TitreSelectionListeProfesseurs(TitreSelectionListe),
      SButtonEditerColonnesProfesseurs(SButtonEditerColonnes),
      ListeProfesseurs(ListeTriee) {
  std::vector<TColonneTexte> colonnes = {{"ColProfNom", 100, "", "Nom"}, {"ColProfPrenom", 80, "", "Pr\xC3\xA9nom"}};
  DeclarerColonnesTexte(*ListeProfesseurs, EcnListeProfesseursGestion(), colonnes);
  AppliquerGenreListe(*ListeProfesseurs, 2, EcnListeProfesseursGestion());
  ListeProfesseurs->SetNombreTris(1);
  // Set before the first refill, which reads the sort column back from the list.
  ListeProfesseurs->DefinirColonneTri(1, ColonneTriProfesseurs);
  SurSelectionListe = [] { LireSelectionListeProfesseurs(); };
}

TFicheListeProfesseurs::~TFicheListeProfesseurs() {
  // Covers a destruction that does not pass through `LibererFicheListeProfesseurs`; the global
  // would otherwise point to a destroyed window.
  if (FicheListeProfesseurs == this) FicheListeProfesseurs = nullptr;
}

TFicheListeProfesseurs* CreerFicheListeProfesseurs() {
  // Releasing first keeps a single window and a single registration for side list 2.
  LibererFicheListeProfesseurs();
  FicheListeProfesseurs = new TFicheListeProfesseurs(&Application());
  InstallerListeLaterale(2, *FicheListeProfesseurs, &TableTriProfesseurs, RemplirListeProfesseurs);
  return FicheListeProfesseurs;
}

void LibererFicheListeProfesseurs() {
  // The registration was given the window and the address of the sort table, so it is withdrawn
  // before either is freed.
  DesinstallerListeLaterale(2);
  delete FicheListeProfesseurs;
  FicheListeProfesseurs = nullptr;
  LibererTableDeTri(TableTriProfesseurs);
  LibererListeNumeros(ProfesseursCompares);
  ColonneTriProfesseurs = "ColProfNom";
  ProfesseurCourantListe = {};
}

void EnregistrerFicheListeProfesseurs() {
  EnregistrerDescriptionFiche("FicheListeProfesseurs", DescriptionListeProfesseurs(), GestionnairesListeLaterale());
  // A change of the column settings elsewhere (the ENT login column of the preferences) is
  // applied to the list at once.
  CrochetsEcrans().ActualiserColonnesListeProfesseurs.Installer("EcnListeProfesseurs", AppliquerColonnesListeProfesseurs);
}

void RemplirListeProfesseurs() {
  if (FicheListeProfesseurs == nullptr) return;
  TFicheListeProfesseurs& f = *FicheListeProfesseurs;
  {
    TGardeSelectionListeAnnexe garde;
    // A column without a key keeps each teacher's previous first key, so the order stays.
    std::map<int32_t, TTexteCourt<40>> anciennes;
    const std::string colonne = f.ListeProfesseurs->DonnerColonneTri(1);
    if (!colonne.empty()) ColonneTriProfesseurs = colonne.substr(0, 30);
    const uint8_t genre = DonnerRangColonneProfesseur(ColonneTriProfesseurs);
    // This must run before the table is created again below, which is where the old rows are
    // replaced. Keys are filed by teacher number because a teacher's row can change place between
    // two fills.
    if (TableTriProfesseurs)
      for (uint32_t n = 1; n <= DonnerNombreArticlesXi(TableTriProfesseurs); ++n)
        if (LireArticleXi(TableTriProfesseurs, n))
          anciennes[LigneDeTri(TableTriProfesseurs).Numero] = LigneDeTri(TableTriProfesseurs).Cle1;
    CreerTableDeTri(TableTriProfesseurs);
    if (TableProfesseur().Xi()) {
      TTableDomaine::TPosition position(TableProfesseur());
      ParcourirProfesseursVisibles([] {
        TLigneDeTri& ligne = LigneDeTri(TableTriProfesseurs);
        // Clears the record buffer so that no key of the previous row remains; a newly listed
        // teacher without a computed key therefore has a blank first key.
        std::memset(&ligne, 0, sizeof ligne);
        ligne.Numero = int32_t(TableProfesseur().NumeroCourant());
        AjouterXi(TableTriProfesseurs);
        return false;
      });
    }
    EcrireClesDeTri(TableTriProfesseurs, TableProfesseur(), [&](TLigneDeTri& ligne) {
      // Sorting on place 9, for example, gives no key: teacher 12, whose first key was "abc", gets
      // "abc" again. A teacher absent from the previous table keeps the blank key, and the name in
      // the second key orders equal rows.
      if (!DonnerCleProfesseur(genre, ligne.Cle1) && anciennes.count(ligne.Numero)) ligne.Cle1 = anciennes[ligne.Numero];
      DonnerCleProfesseur(2, ligne.Cle2);
    });
    EcnListeProfesseursGestion().CompterLignes();
    ActualiserLignesTexte(f.Liste(), EcnListeProfesseursGestion());
    AjusterColonnesListeLaterale(f);
  }
  // Read back outside the block, once the guard has ended and the grid shows the new rows.
  LireSelectionListeProfesseurs();
}

void LireSelectionListeProfesseurs() {
  TListeNumeros& selection = EcnListeProfesseursEntree().Selection;
  ReinitialiserListeNumeros(selection);
  if (FicheListeProfesseurs != nullptr)
    for (uint32_t p : LireLignesSelectionneesDeTri(FicheListeProfesseurs->Liste(), TableTriProfesseurs))
      AjouterDansListeNumeros(p, selection);
  // The teacher table is left on the first selected teacher, or on the first one in order 2 when
  // nothing is selected. The column texts and the copy below depend on that current record.
  if (TableProfesseur().Xi()) {
    if (selection.nombre > 0)
      LireArticleXi(TableProfesseur().Xi(), DonnerElementListeNumeros(selection, 1));
    else
      LirePremierXi(TableProfesseur().Xi(), 2);
  }
  MettreAJourOrdreSelection(selection, ProfesseursCompares);
  ActualiserOngletCourant(false, 1);
  // The copy is taken after the tab refresh, so it holds the record the table stands on at that
  // point.
  if (TableProfesseur().Xi()) ProfesseurCourantListe = ProfesseurCourant();
  AfficherNombreProfesseurs();
}

void AfficherNombreProfesseurs() {
  if (FicheListeProfesseurs == nullptr) return;
  TFicheListeProfesseurs& f = *FicheListeProfesseurs;
  // In teacher mode the title carries the connected teacher's name and the number of selected
  // lines instead of the listed and total counts.
  if (EstModeProfesseur()) {
    f.LabelProfesseurs->SetCaption(
        TexteBaseVersEcran(DonnerNomProfesseurDeReference(DonnerProfesseurConnecte(), false, 6)));
    f.TitreSelectionListeProfesseurs->SetCaption(std::to_string(f.Liste().DonnerNombreLignesSelectionnees()));
    return;
  }
  const TLumStringList& l = f.Liste();
  // Archived teachers and one more record are left out: 50 records with 4 archived give 45. The
  // signed 64-bit arithmetic lets an empty table reach -1, which is then raised to 0.
  const int64_t total = TableProfesseur().Xi()
                            ? int64_t(DonnerNombreProfesseurs()) - int64_t(DonnerNombreProfesseursArchives()) - 1
                            : 0;
  AfficherTitreListeLaterale(f, TexteCleVersEcran("KorConstProfesseurs", "Professeurs"),
                             false, l.RowCount() - l.FixedRows(), int32_t(std::max<int64_t>(total, 0)), " / ");
}

void AppliquerColonnesListeProfesseurs() {
  // Reapplies the column settings of list kind 2 to the open list without refilling it; with no
  // window there is nothing to do.
  if (FicheListeProfesseurs != nullptr)
    AppliquerGenreListe(*FicheListeProfesseurs->ListeProfesseurs, 2, EcnListeProfesseursGestion());
}

void AppliquerPolicesListeProfesseurs() {
  if (FicheListeProfesseurs != nullptr) AppliquerPolicesListeLaterale(*FicheListeProfesseurs, 2);
}

void RetaillerListeProfesseurs() {
  // Only the side list on display is laid out, so a call for a hidden teachers list has no effect.
  if (GenreListeAnnexe != 2 || FicheListeProfesseurs == nullptr) return;
  // Ten pixels narrower than the other side lists, except on tab 5 at its value 0.
  const bool pleine = OngletCourant == 5 && OngletsAffichage[5].Valeur == 0;
  DisposerListeLaterale(*FicheListeProfesseurs, 2, EtatHoteListeClasses().LargeurAutorisee - (pleine ? 0 : 10));
  AfficherNombreProfesseurs();
}

}  // namespace korvale
