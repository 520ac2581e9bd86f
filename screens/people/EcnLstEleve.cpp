/*
 * Shows the students of the classes or groups selected in a side list as a docked, sortable list,
 * and passes the picked students on to the other screens. Two in-memory tables feed it: Selection
 * has one row per student, and Tri holds the sort keys and points back to Selection by record
 * number. RafraichirListeElevesSelection rebuilds both, sorts, lays the panel out and puts the
 * selection back; ChangerSelectionListeElevesSelection then refills ListesAnnexes[5] and the
 * positions list and calls the screens' hooks. Refreshing and laying out do nothing until
 * AfficherListeElevesSelection has set Affichee, and MasquerListeElevesSelection undoes it.
 */
#include "screens/people/EcnLstEleve.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/competences/TraitementsKor_RelationsPiliers.h"
#include "domain/grades/KorMoyennes.h"
#include "domain/grades/KorNote.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/EcnParametreEtablissement.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorListeClasses.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/ListesAppreciationsFermees.h"
#include "screens/people/EcnAffEleve.h"
#include "screens/people/EcnAffInfosEleve.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/EcnListeGroupes.h"
#include "screens/people/KorEleveListe.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/TableDeTri.h"
#include "ui/messages/VclDialogue.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheListeElevesSelection* FicheListeElevesSelection = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheListeElevesSelection);

// The order matters: EcnLstEleveTrier turns index k into sort kind k + 1, and
// CleTriListeElevesSelection switches on that number. The average stands at index 3, so it is kind
// 4. Moving or adding a name means changing that switch, the loop bound of 7 and the tests on
// kinds 3 and 4 as well.
const char* const ColonnesListeElevesSelection[7] = {
    "ColAffichageNomEleve",        "ColAffichagePrenomEleve",        "ColAffichageClasseEleve",
    "ColAffichageMoyenneEleve",    "ColAffichageExamenScolEleve",    "ColAffichagedateNaissanceEleve",
    "ColAffichageLVEA2Eleve"};

TEtatListeElevesSelection& EtatListeElevesSelection() {
  static TEtatListeElevesSelection etat;
  return etat;
}

std::vector<uint32_t>& ElevesComparesGraphique() {
  static std::vector<uint32_t> eleves;
  return eleves;
}

// -2 stands for "no average" all through this code: the value is stored in the sort row and
// EcnLstEleveTextes leaves the average's text empty when it meets it. A real average goes through
// int16_t and comes back through uint16_t, so its 16 bits survive the trip. The student is made
// current first because CalculerMoyennesGeneralesEleve is given the class but no student.
std::function<int32_t(uint32_t, uint32_t)> MoyenneListeElevesSelection = [](uint32_t eleve, uint32_t classe) -> int32_t {
  if (!TableEleve().Xi() || !TableEleve().Existe(eleve)) return -2;
  TTableDomaine::TPosition position(TableEleve());
  LireArticleXi(TableEleve().Xi(), eleve);
  const TNote n = CalculerMoyennesGeneralesEleve(0, classe).Ponderee;
  return n == NOTE_NON_DEFINIE ? -2 : int32_t(int16_t(n));
};

// Builds the first sort key as text and returns false for a column that cannot be sorted, leaving
// cle untouched. Empty texts become "zzzz" so that students without a value come after the
// ordinary names, and keys are cut to 40 characters. An unknown kind falls back to the surname,
// which is not replaced by "zzzz" when empty.
bool CleTriListeElevesSelection(int32_t genre, const TTextesTriEleve& t, bool descendant, std::string& cle) {
  const auto videEnDernier = [](const std::string& s) { return s.empty() ? std::string("zzzz") : s.substr(0, 40); };
  switch (genre) {
    case 2: cle = videEnDernier(t.Prenom); return true;
    case 3: cle = videEnDernier(t.Classe); return true;
    case 5: cle = videEnDernier(t.Examen); return true;
    case 7: cle = videEnDernier(t.ServiceLangue); return true;
    case 4: {
      // Averages are compared as text, so they need a fixed width: a text such as 9.50 is padded
      // to 09.50, then loses its separator and becomes 0950. In normal order it is taken from
      // 9999, giving 9049, while 15.25 gives 8474 and so sorts first. In reversed order the digits
      // stay as they are and 0950 comes before 1525. A text of another length is used as it
      // stands.
      std::string m = t.Moyenne;
      if (m.size() == 4) m = "0" + m;
      if (m.size() == 5) {
        m.erase(2, 1);
        // Normal order puts the best averages first.
        if (!descendant && std::all_of(m.begin(), m.end(), ::isdigit)) m = std::to_string(9999 - std::stoi(m));
      }
      cle = videEnDernier(m);
      return true;
    }
    case 6: return false;
    default: cle = t.Nom.substr(0, 40); return true;
  }
}

std::string CompteurListeElevesSelection(const std::string& titre, int32_t lignes, int32_t total, int32_t largeur,
                                         const std::function<int32_t(const std::string&)>& mesure) {
  // With 12 rows out of 340 and the title "Classe" the text is "Classe : 12 / 340"; when the
  // measure says that is wider than largeur, only "12 / 340" is kept. An empty mesure means no
  // width test, and the long text is returned.
  const std::string nombres = std::to_string(lignes) + " / " + std::to_string(total);
  const std::string texte = titre + " : " + nombres;
  return mesure && mesure(texte) > largeur ? nombres : texte;
}

namespace {

TEtatListeElevesSelection& EcnLstEleveEtat() { return EtatListeElevesSelection(); }
// The table handle is read as the address of its current record, so this reference shows whichever
// row was read last and changes with the next read. Copy the row before moving the table if its
// values are needed later. Selection must not be null here.
TLigneSelectionEleve& EcnLstEleveLigne() { return *reinterpret_cast<TLigneSelectionEleve*>(EcnLstEleveEtat().Selection); }

// The selection row behind list row `ligne` (from 1) in the current sort key; its record.
uint32_t EcnLstEleveLigneSelection(uint32_t ligne) {
  // Goes from the row shown to the student in two steps: the place in the current sort key gives a
  // sort row, whose Numero is the record number in Selection. Both tables are left on the row
  // found, and callers rely on that to read LigneDeTri and EcnLstEleveLigne straight afterwards;
  // those that must not disturb the tables set a TGardePositionXi first.
  TEtatListeElevesSelection& e = EcnLstEleveEtat();
  if (!e.Tri || !e.Selection || !PositionnerXi(e.Tri, e.CleTri, ligne)) return 0;
  const uint32_t numero = uint32_t(LigneDeTri(e.Tri).Numero);
  return LireArticleXi(e.Selection, numero) ? numero : 0;
}

// The list row of a student position (0: none).
uint32_t EcnLstEleveLigneDePosition(uint32_t position) {
  TEtatListeElevesSelection& e = EcnLstEleveEtat();
  if (!e.Tri || !e.Selection) return 0;
  TGardePositionXi garde({e.Selection, e.Tri});
  // The position wanted is written into the record buffer because the search on key 1 takes its
  // value from there. The row reached is then compared with it, so that a neighbouring row is not
  // taken for a match.
  EcnLstEleveLigne().Position = position;
  const uint32_t p = RechercherXi(e.Selection, 1);
  if (p == 0 || !PositionnerXi(e.Selection, 1, p) || EcnLstEleveLigne().Position != position) return 0;
  const uint32_t numero = DonnerNumeroCourantXi(e.Selection);
  // Tri has no key on the record number, so its rows are walked in the current sort order until
  // one points to the record. The cost grows with the length of the list for each position looked
  // up.
  for (bool ok = LirePremierXi(e.Tri, e.CleTri); ok; ok = LireSuivantXi(e.Tri, e.CleTri))
    if (uint32_t(LigneDeTri(e.Tri).Numero) == numero) return DonnerPositionXi(e.Tri, e.CleTri);
  return 0;
}

TLumStringList* EcnLstEleveListe() {
  return FicheListeElevesSelection ? FicheListeElevesSelection->ListeElevesSelection->Liste() : nullptr;
}

double EcnLstEleveDebutAnnee() { return SourceListeEleves().DebutAnnee(); }

// The service of the student's relation to the foreign-language pillar (its record, 0 none).
uint32_t EcnLstEleveRelationLangue(uint32_t eleve) {
  // Without a foreign-language pillar there is nothing to search for, and the student counts as
  // having no relation. The result is a record number of the relation, not of a service.
  const uint32_t pilier = TParametragePilierDeCompetence::DonnerPilierLVEA2();
  return pilier ? TRelationElevePilierDeCompetence::Rechercher(eleve, pilier) : 0;
}

std::string EcnLstEleveServiceLangue(uint32_t eleve) {
  TRelationElevePilierDeCompetence::TArticle r{};
  // The text is empty when there is no pillar, no relation, no readable record or no service on
  // it. Such a student gets the "zzzz" key when the list is sorted by this column.
  const uint32_t relation = EcnLstEleveRelationLangue(eleve);
  if (relation == 0 || !TRelationElevePilierDeCompetence::Lire(relation, r) || r.Service == 0) return {};
  return DonnerLibelleMatiereService(r.Service);
}

// The texts of a student for the columns and the keys.
TTextesTriEleve EcnLstEleveTextes(uint32_t eleve, int32_t valeur) {
  // Serves the cells and the sort keys alike, so that a column is sorted on the text it shows. An
  // unknown student gives empty texts throughout. The student is made current because EleveCourant
  // and DonnerLibelleExamenEleve take no student number.
  TTextesTriEleve t;
  if (!TableEleve().Xi() || !TableEleve().Existe(eleve)) return t;
  TTableDomaine::TPosition position(TableEleve());
  LireArticleXi(TableEleve().Xi(), eleve);
  const TArticleEleve& a = EleveCourant();
  t.Nom = a.Nom.Lire();
  t.Prenom = a.Prenom.Lire();
  double debut = 0, fin = 0;
  // The classes named depend on the period: the whole school year, counted as its first day plus
  // 364, while the FicheBrevetAffichee hook answers true, otherwise the period the source gives
  // for classes.
  if (AppelerCrochetEcran(CrochetsEcrans().FicheBrevetAffichee)) {
    debut = EcnLstEleveDebutAnnee();
    fin = debut + 364;
  } else {
    SourceListeEleves().DonnerPeriode(GenreListeClasses, debut, fin);
  }
  t.Classe = DonnerNomsClassesEleve(eleve, debut, fin);
  t.Examen = DonnerLibelleExamenEleve();
  if (OngletCourant == 3) t.ServiceLangue = EcnLstEleveServiceLangue(eleve);
  if (valeur != -2) t.Moyenne = NoteVersChaine(TNote(uint16_t(valeur)), false, true);
  return t;
}

class TGestionListeElevesSelection : public TGestionAffichageEnMemoire {
 public:
  TGestionListeElevesSelection()
      : TGestionAffichageEnMemoire(std::vector<std::string>(std::begin(ColonnesListeElevesSelection),
                                                            std::end(ColonnesListeElevesSelection))) {}
  void CompterLignes() override {
    // Rows are counted in Tri, not in Selection, because the list walks Tri. A row of Selection
    // without its sort row would not be shown.
    NombreLignes = EcnLstEleveEtat().Tri ? int32_t(DonnerNombreArticlesXi(EcnLstEleveEtat().Tri)) : 0;
  }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    TEtatListeElevesSelection& e = EcnLstEleveEtat();
    // The tables are moved for each cell painted, and other code may be in the middle of reading
    // them, hence the guard before the lookup. Valeur and Eleve are copied out of the record
    // buffers before the texts are built.
    TGardePositionXi garde({e.Selection, e.Tri});
    if (EcnLstEleveLigneSelection(position) == 0) return;
    const int32_t valeur = LigneDeTri(e.Tri).Valeur;
    const uint32_t eleve = EcnLstEleveLigne().Eleve;
    const TTextesTriEleve t = EcnLstEleveTextes(eleve, valeur);
    // On tab 3, and on tab 5 when its Valeur is 7, EcnLstEleveColonnes declares no first-name
    // column, so the surname cell carries both names. The two conditions must stay in step,
    // otherwise the first name is shown twice or not at all.
    if (nom == "ColAffichageNomEleve")
      texte = OngletCourant == 3 || (OngletCourant == 5 && OngletsAffichage[5].Valeur == 7) ? t.Nom + " " + t.Prenom : t.Nom;
    else if (nom == "ColAffichagePrenomEleve")
      texte = t.Prenom;
    else if (nom == "ColAffichageClasseEleve")
      texte = t.Classe;
    else if (nom == "ColAffichageMoyenneEleve")
      texte = t.Moyenne;
    else if (nom == "ColAffichageExamenScolEleve")
      texte = t.Examen;
    else if (nom == "ColAffichageLVEA2Eleve")
      texte = t.ServiceLangue;
    else if (nom == "ColAffichagedateNaissanceEleve" && TableEleve().Existe(eleve)) {
      const double d = CopieArticle<TArticleEleve>(TableEleve(), eleve).DateNaissance;
      if (d > 0) texte = DateCourteVersTexte(d);
    }
  }
};

// The names tie three places together: the constructor fetches the controls by these names, the
// parent of each control is given by name, and the handler names at the end must be those listed
// in GestionnairesListeElevesSelection. Renaming one means renaming it in all of them.
const TDescriptionFiche DescriptionListeElevesSelection = {
    {"FicheListeElevesSelection", "TForm", "", Bornes(0, 0, 240, 420), {"", "El\xC3\xA8ves"},
     TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}, {}},
    {"PanelElevesSelection", "TLumPanel", "", Empiler(), {}, TPoliceFiche(8, fsBold, "Arial"), clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    // Over the absences recap screen the title bar stands 45 pixels down.
    {"EspaceRecapElevesSelection", "TPanel", "PanelElevesSelection", Empiler().Taille(1, 45), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
    {"PanelTitreElevesSelection", "TLumPanel", "PanelElevesSelection", Empiler().Taille(TPlacement::Reste, 20), {}, {},
     clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"TitreSelectionListeElevesSelection", "TPanel", "PanelTitreElevesSelection", Aligner(alLeft, 40), {"", "0"}, {},
     clHighlight, 0, {{"BevelOuter", "bvLowered"}, {"FontColor", "clWhite"}}},
    {"TitreListeElevesSelection", "TLumPanel", "PanelTitreElevesSelection", Aligner(alClient), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"LabelElevesSelection", "TLabel", "TitreListeElevesSelection", Aligner(alClient), {"", "El\xC3\xA8ves"},
     TPoliceFiche(8, fsBold, "Arial"), clNone, 0, {{"Transparent", "True"}, {"Alignment", "taCenter"}}},
    // The list panel, as wide as the list's columns and down to the bottom of the docked panel.
    {"PanelListeElevesSelection", "TLumPanel", "PanelElevesSelection", Empiler(3).Taille(0, TPlacement::Reste), {}, {},
     clNone, 0, {{"BevelOuter", "bvNone"}, {"BorderWidth", "1"}}},
    {"ListeElevesSelection", "TLumSortedStringList", "PanelListeElevesSelection", Empiler().Taille(0, TPlacement::Reste), {},
     TPoliceFiche(8, 0, "Arial"), clWhite, 0,
     {{"FixedCols", "0"}, {"DefaultRowHeight", "18"}, {"NombreTris", "1"}},
     {{"SurSelection", "ListeElevesSelectionSurSelection"},
      {"SurTrierColonnes", "ListeElevesSelectionSurTrierColonnes"},
      {"SurInverserTri", "ListeElevesSelectionSurInverserTri"},
      {"SurSuppression", "ListeElevesSelectionSurSuppression"},
      {"SurAfficherInfos", "ListeElevesSelectionSurAfficherInfos"},
      {"SurSauverPointeurs", "ListeElevesSelectionSurSauverPointeurs"},
      {"SurRestaurerPointeurs", "ListeElevesSelectionSurRestaurerPointeurs"},
      {"SurParseur", "ListeElevesSelectionSurParseur"},
      {"SurAccederAuPremier", "ListeElevesSelectionSurAccederAuPremier"},
      {"SurAvancer", "ListeElevesSelectionSurAvancer"},
      {"SurTerminerEdition", "ListeElevesSelectionTerminerEdition"},
      {"SurAccederInfoFantome", "ListeEleveSurAccederInfoFantome"}}},
};

const TGestionnairesFiche& GestionnairesListeElevesSelection() {
  using F = TFicheListeElevesSelection;
  static const TGestionnairesFiche g = {
      {"ListeElevesSelectionSurSelection", &F::ListeElevesSelectionSurSelection},
      {"ListeElevesSelectionSurTrierColonnes", &F::ListeElevesSelectionSurTrierColonnes},
      {"ListeElevesSelectionSurInverserTri", &F::ListeElevesSelectionSurInverserTri},
      {"ListeElevesSelectionSurSuppression", &F::ListeElevesSelectionSurSuppression},
      {"ListeElevesSelectionSurAfficherInfos", &F::ListeElevesSelectionSurAfficherInfos},
      {"ListeElevesSelectionSurSauverPointeurs", &F::ListeElevesSelectionSurSauverPointeurs},
      {"ListeElevesSelectionSurRestaurerPointeurs", &F::ListeElevesSelectionSurRestaurerPointeurs},
      {"ListeElevesSelectionSurParseur", &F::ListeElevesSelectionSurParseur},
      {"ListeElevesSelectionSurAccederAuPremier", &F::ListeElevesSelectionSurAccederAuPremier},
      {"ListeElevesSelectionSurAvancer", &F::ListeElevesSelectionSurAvancer},
      {"ListeElevesSelectionTerminerEdition", &F::ListeElevesSelectionTerminerEdition},
      {"ListeEleveSurAccederInfoFantome", &F::ListeEleveSurAccederInfoFantome},
  };
  return g;
}

// Record numbers of Selection saved by ListeElevesSelectionSurSauverPointeurs and taken back in
// reverse order by ListeElevesSelectionSurRestaurerPointeurs. LibererTablesListeElevesSelection
// empties it, since the numbers mean nothing once the table is gone.
std::vector<uint32_t> EcnLstElevePile;

void EcnLstEleveCreerTables() {
  TEtatListeElevesSelection& e = EcnLstEleveEtat();
  if (e.Selection) DetruireXi(e.Selection);
  CreerXi(e.Selection, 0, sizeof(TLigneSelectionEleve), 2);
  // The key segments are described by the addresses of fields in the new table's record buffer, so
  // they have to be defined again each time the table is created. Key 1, the position, finds a
  // student's row; key 2, the surname without regard to case and then the position, serves the
  // search by text in ListeElevesSelectionSurParseur.
  TLigneSelectionEleve& l = EcnLstEleveLigne();
  DefinirCleXi(e.Selection, 1, 1, true);
  DefinirSegmentCleXi(e.Selection, 1, 1, &l.Position, sizeof l.Position, ComparerEntiers);
  DefinirCleXi(e.Selection, 2, 2, false);
  DefinirSegmentCleXi(e.Selection, 2, 1, &l.Nom, sizeof l.Nom, ComparerChainesSansCasse);
  DefinirSegmentCleXi(e.Selection, 2, 2, &l.Position, sizeof l.Position, ComparerEntiers);
  CreerTableDeTri(e.Tri);
}

// A student of the range: a new row (and its sort row), or the surname refreshed and the
// in-class byte raised.
void EcnLstEleveAjouter(uint32_t eleve, bool dansClasse, int32_t valeur) {
  TEtatListeElevesSelection& e = EcnLstEleveEtat();
  // A student is identified by a position in the source's ranking. A rank of 0 means the source
  // does not know the student, who is then left out; this also keeps 0 free as a value below those
  // of the rows.
  const uint32_t position = SourceListeEleves().RangEleve(eleve);
  if (position == 0) return;
  const std::string nom = SourceListeEleves().Nom(eleve);
  EcnLstEleveLigne().Position = position;
  const uint32_t p = RechercherXi(e.Selection, 1);
  // A student reached twice, for example through two selected groups, keeps a single row.
  // DansClasse can only go from 0 to 1 here, so belonging to one of the selected classes is
  // enough, whatever the order of the classes. The average given on the second call is ignored and
  // the first one stays in the sort row.
  if (p != 0 && PositionnerXi(e.Selection, 1, p) && EcnLstEleveLigne().Position == position) {
    EcnLstEleveLigne().Nom.Ecrire(nom);
    if (dansClasse) EcnLstEleveLigne().DansClasse = 1;
    ModifierXi(e.Selection);
    return;
  }
  TLigneSelectionEleve l{};
  l.Position = position;
  l.Eleve = eleve;
  l.Nom.Ecrire(nom);
  l.DansClasse = dansClasse ? 1 : 0;
  // The sort row needs the record number of the row just added, so Selection is filled first. If
  // that fails no sort row is made, and Tri never points to a missing student. The keys stay blank
  // until EcnLstEleveTrier fills them.
  const uint32_t numero = AjouterDepuisXi(e.Selection, &l);
  if (numero == 0) return;
  TLigneDeTri t{};
  t.Numero = int32_t(numero);
  t.Valeur = valeur;
  AjouterDepuisXi(e.Tri, &t);
}

// The side list's selection holds a class of level "3EME" (for groups: a group one of whose
// students is in such a class); with nothing selected, the base has such a class.
bool EcnLstEleveAvecTroisieme() {
  // A side-list kind beyond the table of side lists falls back to entry 0 rather than reading
  // outside the array. The same guard is used in EcnLstEleveReconstruire and
  // RafraichirListeElevesSelection.
  const TListeNumeros& selection = ListesAnnexes[GenreListeAnnexe < NombreListesAnnexes ? GenreListeAnnexe : 0].Selection;
  if (selection.nombre == 0) {
    if (!TableNiveau().Xi()) return false;
    TTableDomaine::TPosition position(TableNiveau());
    return PositionnerNiveauTroisieme() && DonnerNombreClassesDuNiveau(TableNiveau().NumeroCourant()) > 0;
  }
  const double annee = EcnLstEleveDebutAnnee();
  const auto troisieme = [](uint32_t classe) {
    return classe && TableClasse().Xi() && ExisteClasse(classe) &&
           EstNiveauTroisieme(CopieArticle<TArticleClasse>(TableClasse(), classe).Niveau);
  };
  for (uint32_t i = 1; i <= selection.nombre; ++i) {
    const uint32_t numero = DonnerElementListeNumeros(selection, i);
    if (GenreListeAnnexe == GenreListeClasses && troisieme(numero)) return true;
    if (GenreListeAnnexe == GenreListeGroupes)
      for (uint32_t eleve : SourceListeEleves().Eleves(GenreListeGroupes, numero, annee, annee + 364))
        for (uint32_t classe : ListerClassesDeEleve(eleve, annee, annee + 364))
          if (troisieme(classe)) return true;
  }
  return false;
}

// The follow-up list's filter, when that screen has one.
bool EcnLstEleveGarde(uint32_t eleve, double debut, double fin) {
  // A filter that is not installed lets every student through.
  const auto& filtre = CrochetsEcrans().EleveGardeParFiltreSuivis;
  return !filtre || filtre(eleve, debut, fin);
}

// The tables rebuilt from the side list's selection.
void EcnLstEleveReconstruire() {
  // Starts from empty tables, so the rows depend only on the side list's selection, the tab and
  // the period. The new rows have no sort keys yet: RafraichirListeElevesSelection calls the sort
  // afterwards.
  EcnLstEleveCreerTables();
  TSourceListeEleves& s = SourceListeEleves();
  const double annee = EcnLstEleveDebutAnnee();
  const TListeNumeros& selection = ListesAnnexes[GenreListeAnnexe < NombreListesAnnexes ? GenreListeAnnexe : 0].Selection;
  // On tab 4 the averages are all worked out for the first selected class, even when several
  // classes are selected, so that the figures in the column compare with one another. For groups,
  // and on the other tabs, classeMoyenne stays 0 and valeur gives -2.
  uint32_t classeMoyenne = 0;
  if (OngletCourant == 4 && GenreListeAnnexe == GenreListeClasses && selection.nombre > 0)
    classeMoyenne = DonnerElementListeNumeros(selection, 1);
  const auto valeur = [&](uint32_t eleve) {
    return OngletCourant == 4 && classeMoyenne && MoyenneListeElevesSelection ? MoyenneListeElevesSelection(eleve, classeMoyenne) : -2;
  };
  for (uint32_t i = 1; i <= selection.nombre; ++i) {
    const uint32_t numero = DonnerElementListeNumeros(selection, i);
    double debut = 0, fin = 0;
    if (GenreListeAnnexe == GenreListeGroupes) {
      s.DonnerPeriode(GenreListeGroupes, debut, fin);
      for (uint32_t eleve : s.Eleves(GenreListeGroupes, numero, debut, fin))
        if (EcnLstEleveGarde(eleve, debut, fin)) EcnLstEleveAjouter(eleve, true, valeur(eleve));
    } else if (GenreListeAnnexe == GenreListeClasses) {
      TCrochetsEcrans& c = CrochetsEcrans();
      const bool competences = OngletCourant == 3 && AppelerCrochetEcran(c.EcranCompetencesAffiche);
      // Chooses the period in which a student counts as belonging to the class. The skills screen,
      // tab 7 and two of the tab 5 screens take the whole year. On tab 6 the absences hook may
      // fill debut and fin itself; when it answers false, as on the remaining tabs, the source's
      // own period for classes is used.
      if (competences || OngletCourant == 7 ||
          (OngletCourant == 5 && (AppelerCrochetEcran(c.FicheBrevetAffichee) || AppelerCrochetEcran(c.HistoriqueNotesAffiche)))) {
        debut = annee;
        fin = annee + 364;
      } else if (OngletCourant != 6 || !AppelerCrochetEcran(c.PeriodeAffichageAbsences, debut, fin)) {
        s.DonnerPeriode(GenreListeClasses, debut, fin);
      }
      std::vector<uint32_t> liste;
      if (competences) {
        // The students whose last class of the year is this one, concerned by the screen's pillar.
        for (uint32_t eleve : ListerElevesDontDerniereClasseEst(numero, debut, fin))
          if (AppelerCrochetEcran(c.EleveConcerneParPilierCompetences, eleve)) liste.push_back(eleve);
      } else {
        liste = s.Eleves(GenreListeClasses, numero, debut, fin);
      }
      // The source's list may hold students for whom EstEleveDansClasse is false over the period.
      // They still get a row, with DansClasse at 0, and PreparerCellule writes them in italics on
      // tab 5.
      for (uint32_t eleve : liste)
        if (EcnLstEleveGarde(eleve, debut, fin))
          EcnLstEleveAjouter(eleve, EstEleveDansClasse(eleve, numero, debut, fin), valeur(eleve));
    }
  }
}

// The list's selection from the positions list.
void EcnLstEleveSelectionDesPositions() {
  TLumStringList* l = EcnLstEleveListe();
  if (!l) return;
  // The positions do not change when the list is sorted, while row numbers do. That is why the
  // selection is kept as positions and turned into rows again here. A position that no longer has
  // a row gives 0 and is dropped.
  l->ViderSelection();
  for (uint32_t i = 1; i <= PositionsListeSelectionEleves.nombre; ++i)
    if (const uint32_t ligne = EcnLstEleveLigneDePosition(DonnerElementListeNumeros(PositionsListeSelectionEleves, i)))
      l->AjouterLigneSelectionnee(int32_t(ligne));
}

// The rows of the students selected in the student side list are selected again.
void EcnLstEleveSelectionDeEntree5() {
  // Adds to the selection without emptying it. RafraichirListeElevesSelection clears the list
  // first, and TrierLesGroupesEleves calls this after the sort has already put the positions back.
  TLumStringList* l = EcnLstEleveListe();
  if (!l) return;
  const TListeNumeros& eleves = ListesAnnexes[5].Selection;
  for (uint32_t i = 1; i <= eleves.nombre; ++i) {
    const uint32_t position = SourceListeEleves().RangEleve(DonnerElementListeNumeros(eleves, i));
    if (const uint32_t ligne = EcnLstEleveLigneDePosition(position)) l->AjouterLigneSelectionnee(int32_t(ligne));
  }
}

// Sorts the sort table's rows by the column under cursor 1.
void EcnLstEleveTrier() {
  // Writes new keys into the sort rows; nothing is moved or rebuilt. The column is remembered in
  // the state, so the choice outlives the window, and is used as it was when no window exists.
  TEtatListeElevesSelection& e = EcnLstEleveEtat();
  if (FicheListeElevesSelection) {
    const std::string c = FicheListeElevesSelection->ListeElevesSelection->DonnerColonneTri(1);
    // The longest column name, "ColAffichagedateNaissanceEleve", has exactly 30 characters, so the
    // cut keeps each of the seven names whole.
    if (!c.empty()) e.ColonneTri = c.substr(0, 30);
  }
  if (!e.Tri || !e.Selection) return;
  int32_t genre = 1;
  for (int32_t k = 0; k < 7; ++k)
    if (e.ColonneTri == ColonnesListeElevesSelection[k]) genre = k + 1;
  // For the averages the reversal is already in the digits of the key, so the list goes on reading
  // with key 1. Keeping the value 3 set by ListeElevesSelectionSurInverserTri would apply a second
  // change of order on top of it.
  if (genre == 3 || genre == 4) e.CleTri = 1;
  bool refuse = false;
  {
    TGardePositionXi garde({e.Selection, e.Tri});
    const uint32_t nombre = DonnerNombreArticlesXi(e.Tri);
    // The walk goes by record number, not by key: changing the key of a row while following that
    // key could skip rows or meet them twice. Record numbers run from 1 to the count because the
    // table is filled from empty and rows are only added.
    for (uint32_t numero = 1; numero <= nombre; ++numero) {
      if (!LireArticleXi(e.Tri, numero) || !LireArticleXi(e.Selection, uint32_t(LigneDeTri(e.Tri).Numero))) continue;
      TLigneDeTri t = LigneDeTri(e.Tri);
      const TTextesTriEleve textes = EcnLstEleveTextes(EcnLstEleveLigne().Eleve, t.Valeur);
      std::string cle;
      if (!CleTriListeElevesSelection(genre, textes, e.Descendant, cle)) {
        // The refusal is only noted here, so that the user gets one message after the loop and not
        // one for each student. The rows keep their former keys and the list its former order.
        refuse = true;
        continue;
      }
      ChaineVersCleDeTri(cle, t.Cle1);
      // Students with the same first key are ordered by surname, or by first name when the surname
      // is already the first key.
      ChaineVersCleDeTri(genre == 1 ? textes.Prenom : textes.Nom, t.Cle2);
      ModifierArticleXi(e.Tri, numero, &t);
    }
  }
  if (refuse)
    AfficherMessage(true, TraduireCleOuDefaut("EcnEleveTriNonEffectue", "Tri non effectu\xE9 sur cette colonne"), "",
                    0, mdbOk, nullptr, 0, 0, 0, true);
  EcnLstEleveSelectionDesPositions();
  if (TLumStringList* l = EcnLstEleveListe()) l->InvaliderListe();
}

void EcnLstEleveCompteur() {
  // The title counts the rows shown against a total that depends on who is logged in. It starts as
  // the number of students with information, and in teacher mode two screens narrow it to students
  // of the classes the teacher leads.
  TFicheListeElevesSelection* f = FicheListeElevesSelection;
  if (!f) return;
  TLumStringList& l = *f->ListeElevesSelection->Liste();
  uint32_t total = NombreElevesAvecInformation();
  if (EstModeProfesseur()) {
    const double annee = EcnLstEleveDebutAnnee();
    const uint32_t professeur = DonnerProfesseurConnecte();
    if (AppelerCrochetEcran(CrochetsEcrans().BulletinOuReleveAffiche) && !ProfesseurVoitReleveClasse(professeur, false)) {
      total = CompterElevesDesClassesDuProfesseurPrincipal(professeur, annee, annee + 364);
    } else if (AppelerCrochetEcran(CrochetsEcrans().FicheBrevetAffichee) && TableClasse().Xi()) {
      // The students of the "3EME" classes the teacher leads.
      total = 0;
      // The walk moves the class table, hence the position object around it. For each class met,
      // the level is read from a copy of the record and the students of the year are added to the
      // total.
      TTableDomaine::TPosition position(TableClasse());
      ParcourirClassesDuProfesseurPrincipal(professeur, [&total, annee] {
        const uint32_t classe = TableClasse().NumeroCourant();
        if (EstNiveauTroisieme(CopieArticle<TArticleClasse>(TableClasse(), classe).Niveau))
          total += CompterElevesDeClasse(classe, annee, annee + 364);
        return false;
      });
    }
  }
  const std::string titre = TexteCleVersEcran("KorConstElevesMaj", "El\xE8ves");
  const int32_t lignes = std::max(0, l.RowCount() - l.FixedRows());
  const int32_t largeur = f->PanelElevesSelection->Width() - f->TitreSelectionListeElevesSelection->Width();
  TCanvas& c = f->LabelElevesSelection->Canvas();
  // The canvas must have the label's font before TextWidth is called, since the choice between the
  // long and the short text rests on that width.
  c.Font = f->LabelElevesSelection->Font();
  f->LabelElevesSelection->SetCaption(CompteurListeElevesSelection(
      titre, lignes, int32_t(total), largeur, [&c](const std::string& t) { return c.TextWidth(t); }));
  f->TitreSelectionListeElevesSelection->SetCaption(std::to_string(l.DonnerNombreLignesSelectionnees()));
}

// ---- editing

std::string EcnLstEleveNomEnAttente;   // the surname typed on the creation row

}  // namespace

// A student is created in two steps: the surname typed on the creation row waits in
// EcnLstEleveNomEnAttente until the first name is entered. This gives the row the text to paint in
// the meantime, in the encoding of the base.
std::string TexteCreationListeElevesSelection(const std::string& colonne) {
  return colonne == "ColAffichageNomEleve" ? EcnLstEleveNomEnAttente : std::string();
}

namespace {

void EcnLstEleveRefus(const char* cle, const char* defaut) {
  Bip();
  AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", 0, mdbOk, nullptr, 0, 0, 0, true);
}

uint32_t EcnLstElevePremierSelectionne() {
  const TListeNumeros& s = ListesAnnexes[5].Selection;
  return s.nombre ? DonnerElementListeNumeros(s, 1) : 0;
}

// The entry goes on to the next cell unless it was stopped.
bool EcnLstEleveContinuer(TypeToucheDeValidation touche) {
  // Passing to the next cell takes a return or tab key and an entry that was neither cancelled nor
  // ended from outside.
  return (EtatSaisie & (esAnnule | esFinExterieure)) == 0 && (touche == tvRetour || touche == tvTabulationAvant || touche == tvTabulationArriere);
}

// Creation and correction in teacher mode without a teacher record: surname, first name, date of
// birth.
void EcnLstEleveEditerCreation(TLumStringList* liste, const std::string& nom, int32_t col, int32_t row, bool creation,
                               TypeToucheDeValidation& touche, bool& continuer) {
  // The student corrected is the first one in ListesAnnexes[5], not one looked up from the row, so
  // the list's selection must have been reported there before the edit. On the creation row this
  // student is ignored.
  const uint32_t eleve = EcnLstElevePremierSelectionne();
  if (nom == "ColAffichagedateNaissanceEleve") {
    if (creation || eleve == 0 || !TableEleve().Existe(eleve)) return;
    const double stockee = CopieArticle<TArticleEleve>(TableEleve(), eleve).DateNaissance;
    // An unset date opens on today. The check below accepts only dates before today, so confirming
    // that proposal unchanged is refused and nothing is stored.
    TDateTime date = stockee > 0 ? stockee : double(JourEntier(MaintenantCalendrier()));
    if (!SaisirDateDansRect(liste, liste->DonnerRectCellule(col, row), false, 0, 0, false, nullptr, touche, date) ||
        (EtatSaisie & esAnnule) != 0)
      return;
    if (date <= 0 || date >= double(JourEntier(MaintenantCalendrier()))) {
      Bip();
      AfficherMessage(true, (date > 0 ? DateCourteVersTexte(date) : std::string()) + " " +
                                TraduireCleOuDefaut("EcnElevePasDateValide", "n'est pas une date de naissance valide"),
                      "", 0, mdbOk, nullptr, 0, 0, 0, true);
      return;
    }
    // ModifierChamp takes no student number and works on the current record, so the student is
    // read again just before it. An unchanged date is not written and causes no refresh.
    if (date != stockee && LireArticleXi(TableEleve().Xi(), eleve) &&
        TableEleve().ModifierChamp(ChampEleve::DateNaissance, &date, 0x0203))
      RafraichirListeElevesSelection(true);
    continuer = EcnLstEleveContinuer(touche);
    return;
  }
  const bool prenom = nom == "ColAffichagePrenomEleve";
  std::string texte;
  if (!creation && eleve != 0 && TableEleve().Existe(eleve)) {
    const TArticleEleve a = CopieArticle<TArticleEleve>(TableEleve(), eleve);
    texte = TexteBaseVersEcran(prenom ? a.Prenom.Lire() : a.Nom.Lire());
  }
  if (!SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, 25, !creation, false, nullptr, touche, texte) ||
      (EtatSaisie & esAnnule) != 0) {
    if (creation) EcnLstEleveNomEnAttente.clear();   // the row being created is abandoned
    return;
  }
  const std::string valeur = TexteEcranVersBase(texte);
  // First half of a creation: the surname is only kept, nothing is written to the base, and the
  // entry moves on to the next cell. Giving up in either cell empties the pending surname above.
  if (creation && !prenom) {
    EcnLstEleveNomEnAttente = valeur;
    continuer = EcnLstEleveContinuer(touche);
    return;
  }
  bool ecrit = false;
  // Second half: the first name completes the student, who is put in the first selected class, or
  // is given class 0 when none is selected. An empty pending surname counts as a refusal. The
  // pending surname is emptied before the result is tested, so neither outcome leaves it on the
  // creation row.
  if (creation) {
    const TListeNumeros& classes = ListesAnnexes[GenreListeClasses].Selection;
    ecrit = !EcnLstEleveNomEnAttente.empty() &&
            CreerEleve(EcnLstEleveNomEnAttente, valeur, classes.nombre ? DonnerElementListeNumeros(classes, 1) : 0, 0);
    EcnLstEleveNomEnAttente.clear();
    if (!ecrit) return EcnLstEleveRefus("EcnEleveDejaDansListe", "Cet élève existe déjà.");
  } else {
    ecrit = eleve != 0 && LireArticleXi(TableEleve().Xi(), eleve) &&
            TableEleve().ModifierTexte(prenom ? ChampEleve::Prenom : ChampEleve::Nom, valeur, prenom ? 0x0202 : 0x0201);
    if (!ecrit)
      return prenom ? EcnLstEleveRefus("EcnEleveDejaDansListe", "Cet élève existe déjà.")
                    : EcnLstEleveRefus("EcnLstEleveDejaDansListe", "Cet élève existe déjà.");
  }
  // The refresh rebuilds the tables and the rows. After a correction the entry may go on to the
  // next cell; after a creation it stops, because the row being filled in is no longer the
  // creation row.
  RafraichirListeElevesSelection(true);
  continuer = EcnLstEleveContinuer(touche) && !creation;
}

// The foreign-language service of the student's pillar relation, unless a competence of it is
// already evaluated.
void EcnLstEleveEditerLangue(TLumStringList* liste) {
  // A student without a relation to the pillar gets no choice at all, as there is no record to
  // hold the service. The check for evaluated competences comes before the choice, so the user is
  // not asked for a service that would then be refused.
  const uint32_t eleve = EcnLstElevePremierSelectionne();
  const uint32_t relation = eleve ? EcnLstEleveRelationLangue(eleve) : 0;
  if (relation != 0 && TRelationElevePilierDeCompetence::AUneCompetenceEvaluee(relation)) {
    AfficherMessage(true,
                    TraduireCleOuDefaut("EcnLstEleveImpossibleChangerLVEA2",
                                        "Une compétence de ce pilier est déjà évalué" "e pour cet élève."),
                    "", 0, mdbOk, nullptr, 0, 0, 0, true);
    return;
  }
  uint32_t service = 0;
  if (relation == 0 || !TableEleve().Existe(eleve) || !LireArticleXi(TableEleve().Xi(), eleve)) return;
  if (ChoisirServiceDeLangue(liste, service) && service != 0) {
    // Repainting is enough: the cell's text is read from the relation at each paint. The sort keys
    // are not rewritten, so a list sorted on this column keeps its order until the next sort.
    ModifierServiceRelationElevePilierDeCompetence(relation, service);
    if (liste) liste->InvaliderListe();
  }
}

void EcnLstEleveEditer(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
  // Set first so that each early return ends the entry. Only EcnLstEleveEditerCreation may set it
  // to true.
  continuer = false;
  std::string nom;
  // Cell columns count from 0 and DonnerNomColonneAPosition from 1, hence the added 1. The
  // branches work on the name because the columns and their places change with the tab.
  liste->DonnerNomColonneAPosition(col + 1, nom);
  const bool creation = liste->ModeAction() == ModeCreation;
  if (EstModeProfesseurSansFiche() && GenreListeAnnexe != GenreListeGroupes)
    return EcnLstEleveEditerCreation(liste, nom, col, row, creation, touche, continuer);
  if (nom == "ColAffichageExamenScolEleve") {
    if (!creation) AffecterSerieBrevetEleves();
    return;
  }
  if (nom == "ColAffichageLVEA2Eleve") {
    if (!creation) EcnLstEleveEditerLangue(liste);
    return;
  }
  if (!creation) return;
  // The creation row of the other columns: students chosen join the class or group.
  std::vector<uint32_t> choisis;
  // The chooser is a replaceable function: when none is installed, or when it returns false,
  // nothing is added. AjouterElevesAClasseOuGroupe receives the first selected class and the first
  // selected group, 0 when there is none, and the flag says which one applies.
  if (!ChoisirElevesAAjouter || !ChoisirElevesAAjouter(liste, choisis)) return;
  const TListeNumeros& classes = ListesAnnexes[GenreListeClasses].Selection;
  const TListeNumeros& groupes = ListesAnnexes[GenreListeGroupes].Selection;
  AjouterElevesAClasseOuGroupe(choisis, GenreListeAnnexe == GenreListeClasses,
                               classes.nombre ? DonnerElementListeNumeros(classes, 1) : 0,
                               groupes.nombre ? DonnerElementListeNumeros(groupes, 1) : 0);
  RafraichirListeElevesSelection(true);
  // The side list is refreshed too when it has a refresh function, since its classes or groups
  // have just gained students.
  if (GenreListeAnnexe < NombreListesAnnexes && ListesAnnexes[GenreListeAnnexe].Actualiser)
    ListesAnnexes[GenreListeAnnexe].Actualiser();
}

std::vector<TColonneTexte> EcnLstEleveColonnes() {
  std::vector<TColonneTexte> c;
  const auto ajouter = [&c](const char* nom, const char* cle, const char* defaut) { c.push_back({nom, 90, cle, defaut}); };
  // In teacher mode without a teacher record the columns are the three that
  // EcnLstEleveEditerCreation can edit, whatever the tab. Groups are the exception and take the
  // ordinary columns, just as in EcnLstEleveEditer.
  if (EstModeProfesseurSansFiche() && GenreListeAnnexe != GenreListeGroupes) {
    ajouter("ColAffichageNomEleve", "KorConstNom", "Nom");
    ajouter("ColAffichagePrenomEleve", "EcnElevePrenom", "Pr\xC3\xA9nom");
    ajouter("ColAffichagedateNaissanceEleve", "EcnEleveDateNaissance", "Date de naissance");
    return c;
  }
  // Tab 3 and the tab 5 display with Valeur 7 put both names in one column to gain room. The
  // titles say so, and the cell texts follow the same test. The exam column comes before the class
  // in that display and after it on tab 1.
  const bool brevet = OngletCourant == 5 && OngletsAffichage[5].Valeur == 7;
  if (OngletCourant == 3) {
    ajouter("ColAffichageNomEleve", "KorConstNomEtPrenom", "Nom et pr\xC3\xA9nom");
    ajouter("ColAffichageLVEA2Eleve", "EcaMueGtqmvOSBW2", "LV A2");
  } else if (brevet) {
    ajouter("ColAffichageNomEleve", "KorConstNomEtPrenom", "Nom et pr\xC3\xA9nom");
  } else {
    ajouter("ColAffichageNomEleve", "KorConstNom", "Nom");
    ajouter("ColAffichagePrenomEleve", "EcnElevePrenom", "Pr\xC3\xA9nom");
  }
  if (brevet) ajouter("ColAffichageExamenScolEleve", "EcnLstEleveBrevet", "Brevet");
  ajouter("ColAffichageClasseEleve", "KorConstClasse", "Classe");
  if (OngletCourant == 1 && FicheInfosEleveAffichee)
    ajouter("ColAffichageExamenScolEleve", "EcnLstEleveBrevet", "Brevet");
  if (OngletCourant == 4) ajouter("ColAffichageMoyenneEleve", "EcnEleveMoyenne", "Moyenne");
  return c;
}

void EcnLstEleveDeclarerColonnes() {
  TFicheListeElevesSelection& f = *FicheListeElevesSelection;
  TLumStringList& l = *f.ListeElevesSelection->Liste();
  l.SupprimerColonnes();
  TOptionsColonnesTexte options;
  options.PreparerTitre = [](TCanvas& c) {
    c.Font.Style = fsBold;
    c.Font.Color = clBlack;
  };
  // Called for each cell, so it returns early before touching the tables. Italics mark, on tab 5
  // except when its Valeur is 8, the students whose DansClasse is 0, in the name and exam columns
  // only. The style is reset first because the canvas is shared by the cells.
  options.PreparerCellule = [&l](TCanvas& c, const std::string& colonne, uint32_t position) {
    c.Font.Color = l.EstLigneDonneeSelectionnee(int32_t(position)) ? clWhite : clBlack;
    c.Font.Style = 0;
    if (OngletCourant != 5 || OngletsAffichage[5].Valeur == 8) return;
    if (colonne != "ColAffichageNomEleve" && colonne != "ColAffichagePrenomEleve" && colonne != "ColAffichageExamenScolEleve")
      return;
    TEtatListeElevesSelection& e = EcnLstEleveEtat();
    TGardePositionXi garde({e.Selection, e.Tri});
    if (EcnLstEleveLigneSelection(position) && !EcnLstEleveLigne().DansClasse) c.Font.Style = fsItalic;
  };
  options.PeintreCreation = [](TLumStringList* liste, int32_t col, int32_t, TRect& r, TListLumDrawState) {
    std::string nom;
    liste->DonnerNomColonneAPosition(col + 1, nom);
    TCanvas& c = liste->Canvas();
    // While a row is being created its cells show what was typed in them.
    if (liste->ModeAction() & ModeCreation) {
      const std::string saisi = TexteCreationListeElevesSelection(nom);
      if (!saisi.empty()) {
        c.Font.Style = 0;
        c.Font.Color = clBlack;
        DessinerTexteCellule(c, r, 2, 2, TexteBaseVersEcran(saisi), DT_LEFT | DT_SINGLELINE);
        return;
      }
    }
    if (nom != "ColAffichageNomEleve") return;
    // The word on the empty creation row follows what the edit will do there: on tab 1, existing
    // students join the class or group, so it reads as an addition; in the other cases it
    // announces a new entry.
    const bool ajouter = OngletCourant == 1 && (GenreListeAnnexe == GenreListeGroupes ||
                                                (GenreListeAnnexe == GenreListeClasses && !EstModeProfesseurSansFiche()));
    c.Font.Style = fsBold;
    c.Font.Color = clNavy;
    c.Font.SetSize(GrandePoliceEcrans ? 8 : 7);
    DessinerTexteCellule(c, r, 2, 2,
                         TexteBaseVersEcran(ajouter ? TraduireCleOuDefaut("KorConstAjouter", "Ajouter")
                                                    : TraduireCleOuDefaut("KorConstNouveau", "Nouveau")),
                         DT_CENTER | DT_SINGLELINE);
  };
  options.Editeur = EcnLstEleveEditer;
  DeclarerColonnesTexte(l, f.Gestion(), EcnLstEleveColonnes(), options);
  f.ListeElevesSelection->SetNombreTris(1);
  TEtatListeElevesSelection& e = EcnLstEleveEtat();
  // The remembered sort column may belong to another tab, for instance the average kept from tab
  // 4. The surname is declared in every set of columns, so it is the fallback, and it must be
  // settled before DefinirColonneTri receives the name.
  if (l.DonnerNumeroColonne(e.ColonneTri) < 0) e.ColonneTri = "ColAffichageNomEleve";
  f.ListeElevesSelection->DefinirColonneTri(1, e.ColonneTri);
  f.ListeElevesSelection->DefinirLibelleTri(1, TexteCleVersEcran("KorConstTri", "Tri"));
  PreparerEditionListeElevesSelection(true);
}

}  // namespace

// ---------------------------------------------------------------- the form

TFicheListeElevesSelection::TFicheListeElevesSelection(TComponent* AOwner)
    : TForm(AOwner), gestion_(std::make_unique<TGestionListeElevesSelection>()) {
  // The controls must be built from the description before they are fetched by name. Their fields
  // then point into this form, even when the panel is docked in another window.
  ConstruireFiche(*this, DescriptionListeElevesSelection, GestionnairesListeElevesSelection());
  PanelElevesSelection = &ControleFiche<TLumPanel>(*this, "PanelElevesSelection");
  EspaceRecapElevesSelection = &ControleFiche<TPanel>(*this, "EspaceRecapElevesSelection");
  PanelTitreElevesSelection = &ControleFiche<TLumPanel>(*this, "PanelTitreElevesSelection");
  TitreSelectionListeElevesSelection = &ControleFiche<TPanel>(*this, "TitreSelectionListeElevesSelection");
  TitreListeElevesSelection = &ControleFiche<TLumPanel>(*this, "TitreListeElevesSelection");
  LabelElevesSelection = &ControleFiche<TLabel>(*this, "LabelElevesSelection");
  PanelListeElevesSelection = &ControleFiche<TLumPanel>(*this, "PanelListeElevesSelection");
  ListeElevesSelection = &ControleFiche<TLumSortedStringList>(*this, "ListeElevesSelection");
  // The title follows the current display tab.
  LabelElevesSelection->ChangeFont([](TFont& f) { f.Color = OngletCourant == 6 || OngletCourant == 7 ? clWhite : clBlack; });
  if (OngletCourant < NombreOngletsAffichage) TitreListeElevesSelection->SetColor(OngletsAffichage[OngletCourant].CouleurTitre);
}

TFicheListeElevesSelection::~TFicheListeElevesSelection() {
  // The test protects a newer window: if the global pointer already names another form, destroying
  // this one leaves it alone.
  if (FicheListeElevesSelection == this) FicheListeElevesSelection = nullptr;
}

void TFicheListeElevesSelection::ListeElevesSelectionSurSelection(TComponent*) { ChangerSelectionListeElevesSelection(); }

void TFicheListeElevesSelection::ListeElevesSelectionSurTrierColonnes(TLumSortedStringList*, TypeTrisChanges) {
  TEtatListeElevesSelection& e = EcnLstEleveEtat();
  if (GenreListeAnnexe == GenreListeGroupes) return TrierLesGroupesEleves();
  // A newly chosen column starts in normal order, so the direction left by the previous column is
  // dropped before sorting.
  e.Descendant = false;
  e.CleTri = 1;
  TrierLesClassesEleves();
}

void TFicheListeElevesSelection::ListeElevesSelectionSurInverserTri(TLumSortedStringList*, TypeTrisChanges) {
  TEtatListeElevesSelection& e = EcnLstEleveEtat();
  if (GenreListeAnnexe == GenreListeGroupes) return TrierLesGroupesEleves();
  // The key is chosen from the direction before it is flipped: from normal order the list goes to
  // key 3 and Descendant becomes true, and a second call brings back key 1 and false. Swapping the
  // two lines would invert that pairing. EcnLstEleveTrier may still put the key back to 1.
  e.CleTri = e.Descendant ? 1 : 3;
  e.Descendant = !e.Descendant;
  TrierLesClassesEleves();
}

void TFicheListeElevesSelection::ListeElevesSelectionSurSuppression(TComponent*) {
  if (GenreListeAnnexe == GenreListeGroupes) {
    if (RetirerEleveDesGroupesSelectionnes()) {
      RafraichirListeElevesSelection(true);
      if (ListesAnnexes[GenreListeAnnexe].Actualiser) ListesAnnexes[GenreListeAnnexe].Actualiser();
    }
    return;
  }
  const TListeNumeros& classes = ListesAnnexes[GenreListeClasses].Selection;
  const TListeNumeros& eleves = ListesAnnexes[5].Selection;
  const double annee = EcnLstEleveDebutAnnee();
  const uint32_t eleve = eleves.nombre ? DonnerElementListeNumeros(eleves, 1) : 0;
  // The class is certain only when exactly one is selected. With none or several, the student's
  // last class of the year is taken instead.
  uint32_t classe = classes.nombre == 1 ? DonnerElementListeNumeros(classes, 1) : 0;
  if (classe == 0 && eleve != 0) classe = DonnerDerniereClasseDeEleve(eleve, annee, annee + 364);
  // The removal covers the whole year unless a relation between the student and the class is
  // found, in which case its own start and end dates are used.
  double debut = annee, fin = annee + 364;
  if (eleve != 0 && classe != 0 && PositionnerRelationClasseEleveSurPeriode(eleve, classe, annee, annee + 364)) {
    debut = RelationClasseEleveCourante().Debut;
    fin = RelationClasseEleveCourante().Fin;
  }
  if (GenreListeAnnexe == GenreListeClasses && RetirerEleveDeClasse(classe, debut, fin)) RafraichirListeElevesSelection(true);
}

void TFicheListeElevesSelection::ListeElevesSelectionSurAfficherInfos(TComponent*) { EcnLstEleveCompteur(); }

void TFicheListeElevesSelection::ListeElevesSelectionSurSauverPointeurs(TComponent*) {
  if (TableEleve().Xi()) EmpilerPositionXi(TableEleve().Xi());
  // A number is pushed even without a table, 0 in that case, so that each save has its entry to
  // take back.
  EcnLstElevePile.push_back(EcnLstEleveEtat().Selection ? DonnerNumeroCourantXi(EcnLstEleveEtat().Selection) : 0);
}

void TFicheListeElevesSelection::ListeElevesSelectionSurRestaurerPointeurs(TComponent*) {
  if (TableEleve().Xi()) DepilerPositionXi(TableEleve().Xi());
  // The stack can be empty after a save if the tables were freed in between. The student table's
  // position has already been taken back above, which keeps that stack balanced too.
  if (EcnLstElevePile.empty()) return;
  const uint32_t numero = EcnLstElevePile.back();
  EcnLstElevePile.pop_back();
  if (EcnLstEleveEtat().Selection && numero) LireArticleXi(EcnLstEleveEtat().Selection, numero);
}

int32_t TFicheListeElevesSelection::ListeElevesSelectionSurParseur(TComponent*, const std::string& Texte) {
  // Finds the list row whose surname best matches a text: the search runs on key 2 of Selection,
  // and the student's position is then turned into a row of the current sort. Returns -1 for an
  // empty list.
  TEtatListeElevesSelection& e = EcnLstEleveEtat();
  if (!e.Selection || !e.Tri || DonnerNombreArticlesXi(e.Selection) == 0) return -1;
  TGardePositionXi garde({e.Selection, e.Tri});
  EcnLstEleveLigne().Nom.Ecrire(Texte.substr(0, 25));
  // Positions in the table start above 0, so with 0 as second segment the search aims before the
  // first student bearing that surname, not at one in the middle of namesakes.
  EcnLstEleveLigne().Position = 0;
  const uint32_t p = RechercherXi(e.Selection, 2);
  const uint32_t nombre = DonnerNombreArticlesXi(e.Selection);
  // A result outside the table falls back to the last row: with 10 rows, 0 or 11 both give 10.
  if (!PositionnerXi(e.Selection, 2, p >= 1 && p <= nombre ? p : nombre)) return -1;
  const uint32_t position = EcnLstEleveLigne().Position;
  return int32_t(EcnLstEleveLigneDePosition(position));
}

bool TFicheListeElevesSelection::ListeElevesSelectionSurAccederAuPremier(TComponent*, TListCoord Cellule) {
  const int32_t ligne = Cellule.Y - ListeElevesSelection->Liste()->FixedRows() + 1;
  if (ligne < 1 || EcnLstEleveLigneSelection(uint32_t(ligne)) == 0) return false;
  return TableEleve().Xi() && LireArticleXi(TableEleve().Xi(), EcnLstEleveLigne().Eleve);
}

bool TFicheListeElevesSelection::ListeElevesSelectionSurAvancer(TComponent* Sender, TListCoord Cellule) {
  return ListeElevesSelectionSurAccederAuPremier(Sender, Cellule);
}

void TFicheListeElevesSelection::ListeElevesSelectionTerminerEdition(TLumStringList*) { RafraichirListeElevesSelection(true); }

std::string TFicheListeElevesSelection::ListeEleveSurAccederInfoFantome(TComponent*, int32_t, int32_t) {
  const TListeNumeros& eleves = ListesAnnexes[5].Selection;
  if (eleves.nombre == 0 || !TableEleve().Xi()) return {};
  const uint32_t eleve = DonnerElementListeNumeros(eleves, 1);
  if (!TableEleve().Existe(eleve)) return {};
  const TArticleEleve a = CopieArticle<TArticleEleve>(TableEleve(), eleve);
  std::string t = a.Nom.Lire();
  if (!a.Prenom.Lire().empty()) t += " " + a.Prenom.Lire();
  return TexteBaseVersEcran(t);
}

// ---------------------------------------------------------------- routines

namespace {

TWinControl* EcnLstEleveHote = nullptr;   // the window the panel is docked into
TControl* EcnLstEleveApres = nullptr;     // the host's control the panel stands under, if any
KORVALE_VARIABLE_SUIVIE(EcnLstEleveHote);
KORVALE_VARIABLE_SUIVIE(EcnLstEleveApres);

bool EcnLstEleveDansHote(const TControl* c, const TWinControl* hote) {
  for (const TControl* p = c ? c->Parent() : nullptr; p; p = p->Parent())
    if (p == hote) return true;
  return false;
}

// Under a side list the docked list needs room: the side list keeps the height of its rows, at
// most half of its window's room; it takes the rest again when the docked list goes.
void ReserverPlaceSousListeLaterale(TControl* liste, bool reserver) {
  auto* triee = dynamic_cast<TLumSortedStringList*>(liste);
  if (triee == nullptr || triee->Owner() == nullptr) return;
  int32_t hauteur = TPlacement::Reste;
  if (reserver) {
    const TLumStringList& l = *triee->Liste();
    // With 30 rows of height 18 the rows need 30 * 19 = 570 pixels, plus the scroll bar and 4. In
    // a window with 600 pixels of room that is capped at 300. The floor of three rows, 57 pixels
    // here, wins even over the cap, so a short list or window still shows something.
    const int32_t lignes = l.RowCount() * (l.DefaultRowHeight() + 1) + LargeurBarreDefilement + 4;
    hauteur = std::max(std::min(lignes, HauteurDisponibleFenetre / 2), 3 * (l.DefaultRowHeight() + 1));
  }
  try {
    DefinirTailleEmpilee(*triee->Owner(), *triee, 0, hauteur);
  } catch (const EDescriptionFiche&) {
    return;   // a list placed otherwise keeps its place
  }
  if (auto* fiche = dynamic_cast<TForm*>(triee->Owner())) ReplacerControles(*fiche);
}

TControl* EcnLstEleveListeReservee = nullptr;   // the side list that gave the docked list room
KORVALE_VARIABLE_SUIVIE(EcnLstEleveListeReservee);

// The host's own resize handler while the list is docked in it: the list is laid out again after
// it (a host whose neighbour grows, the period selector over the side area, gets smaller).
TWinControl* EcnLstEleveHoteSuivi = nullptr;
KORVALE_VARIABLE_SUIVIE(EcnLstEleveHoteSuivi);
TNotifyEvent EcnLstEleveResizeHote;

void SuivreTailleHote(TWinControl* hote) {
  // Asking again for the same host must do nothing: its OnResize is already the wrapper, which
  // would otherwise be saved as the original and wrapped a second time. When the host changes, the
  // former one gets its own handler back. Nothing else should replace the host's OnResize while
  // the list is docked, as it would be overwritten then.
  if (hote == EcnLstEleveHoteSuivi) return;
  if (EcnLstEleveHoteSuivi != nullptr) EcnLstEleveHoteSuivi->OnResize = EcnLstEleveResizeHote;
  EcnLstEleveHoteSuivi = hote;
  EcnLstEleveResizeHote = hote != nullptr ? hote->OnResize : TNotifyEvent{};
  if (hote == nullptr) return;
  hote->OnResize = [avant = EcnLstEleveResizeHote](TComponent* sender) {
    if (avant) avant(sender);
    DisposerListeElevesSelection();
  };
}

// The docked panel's place in its host, chosen by the display: the whole host on tab 7; over the
// absences recap screen, from the top of the side area down to its end (the side-area height and
// 5 pixels: the recap screen has the rest), its title bar 45 pixels down; otherwise under the side
// list when the host holds it, down to the host's bottom. As wide as the list's columns, at most
// the side-list width the host allows.
void EcnLstEleveDocker(TFicheListeElevesSelection& f) {
  if (!EcnLstEleveHote) return;
  const bool recap = OngletCourant != 1 && AppelerCrochetEcran(CrochetsEcrans().RecapAbsRetAffiche);
  f.EspaceRecapElevesSelection->SetVisible(recap);
  // The control to stand under is the side list of the current kind, unless the caller named one.
  // Either is dropped when it is not inside the host, and the panel is then placed without a
  // neighbour.
  TControl* liste = GenreListeAnnexe < NombreListesAnnexes ? ListesAnnexes[GenreListeAnnexe].Liste : nullptr;
  if (EcnLstEleveApres != nullptr) liste = EcnLstEleveApres;
  if (!EcnLstEleveDansHote(liste, EcnLstEleveHote)) liste = nullptr;
  const TEtatListeElevesSelection& e = EcnLstEleveEtat();
  // Only a side list found by its kind is shortened; a control named by the caller keeps its size.
  // The list is remembered so that MasquerListeElevesSelection can give it the remaining height
  // again.
  if (liste != nullptr && !recap && OngletCourant != 7 && EcnLstEleveApres == nullptr) {
    ReserverPlaceSousListeLaterale(liste, true);
    EcnLstEleveListeReservee = liste;
  }
  // A limit set through DefinirLimitesListeElevesSelection takes the place of the width the host
  // allows; 0 means no limit was set. The result never goes below 0.
  const int32_t largeur = std::max(e.LargeurLimite > 0 ? e.LargeurLimite : EtatHoteListeClasses().LargeurAutorisee, 0);
  TPlacement place =
      Empiler(liste ? 15 : 5, 5).Taille(0, TPlacement::Reste).EcartApres(1).AuPlus(largeur, e.HauteurLimite > 0 ? e.HauteurLimite : -1);
  if (OngletCourant == 7) place = Empiler().Taille(TPlacement::Reste, TPlacement::Reste);
  else if (recap) place = Empiler(5, 0).Taille(0, TPlacement::Reste).EcartApres(1).AuPlus(largeur, std::max(HauteurDisponibleFenetre + 5, 0));
  // Stacked past the host's child that holds the side list (its window, when the host is the
  // side area).
  TControl* apres = liste;
  while (apres != nullptr && apres->Parent() != EcnLstEleveHote) apres = apres->Parent();
  DockerEmpile(f, *f.PanelElevesSelection, *EcnLstEleveHote, place, recap || OngletCourant == 7 ? nullptr : apres);
}

}  // namespace

void AfficherListeElevesSelection(TWinControl* Parent) { AfficherListeElevesSelectionSous(Parent, nullptr); }

void AfficherListeElevesSelectionSous(TWinControl* Parent, TControl* Apres) {
  TEtatListeElevesSelection& e = EcnLstEleveEtat();
  if (e.Affichee) return;
  // A window hidden earlier may still be waiting to be freed. It is withdrawn from that queue and
  // deleted here, before the global pointer is reused for the new one.
  if (FicheListeElevesSelection && RetirerFicheALiberer(FicheListeElevesSelection)) {
    delete FicheListeElevesSelection;
    FicheListeElevesSelection = nullptr;
  }
  // Set before the calls below, because RafraichirListeElevesSelection and
  // DisposerListeElevesSelection return at once while it is false. The global pointer must also be
  // set before the columns are declared, since EcnLstEleveDeclarerColonnes works through it.
  e.Affichee = true;
  FicheListeElevesSelection = new TFicheListeElevesSelection(&Application());
  TFicheListeElevesSelection& f = *FicheListeElevesSelection;
  f.PanelElevesSelection->Hide();
  EcnLstEleveDeclarerColonnes();
  EcnLstEleveHote = Parent;
  EcnLstEleveApres = Apres;
  SuivreTailleHote(Parent);
  EcnLstEleveDocker(f);
  ActualiserListeElevesSelection = RafraichirListeElevesSelection;
  // Gives other screens two functions: whether the list is shown, and one that makes the student
  // of the n-th selected row current, counting from 1. The guard covers Selection and Tri but not
  // TableEleve, whose new position is the result.
  ListeSelectionEleves() = {[] { return EtatListeElevesSelection().Affichee; },
                            [](int32_t ligne) {
                              TLumStringList* l = EcnLstEleveListe();
                              if (!l || ligne < 1 || ligne > l->DonnerNombreLignesSelectionnees()) return;
                              TGardePositionXi garde({EcnLstEleveEtat().Selection, EcnLstEleveEtat().Tri});
                              if (EcnLstEleveLigneSelection(uint32_t(l->DonnerLigneSelectionnee(ligne))))
                                LireArticleXi(TableEleve().Xi(), EcnLstEleveLigne().Eleve);
                            }};
  RafraichirListeElevesSelection(true);
  // Shown first: a hidden control takes no place in its host's stack.
  f.PanelElevesSelection->Show();
  DisposerListeElevesSelection();
}

void DisposerListeElevesSelection() {
  TFicheListeElevesSelection* f = FicheListeElevesSelection;
  // May be called at any time, including from the host's resize handler: it does nothing while the
  // list is hidden.
  if (!EcnLstEleveEtat().Affichee || !f) return;
  TLumStringList& l = *f->ListeElevesSelection->Liste();
  // The widths of the size class: narrow windows (classes 1 and 2) and the others.
  const bool large = IndiceClasseLargeur >= 3;
  const auto montree = [&l](const char* nom) { return l.DonnerNumeroColonne(nom) >= 0 && l.EstColonneVisibleParNom(nom); };
  const bool examen = montree("ColAffichageExamenScolEleve");
  // The average's column is as wide as its title; the first names give it the room.
  const bool moyenne = montree("ColAffichageMoyenneEleve");
  // A wide window showing surname, first name and class takes 90 + 65 + 45 = 200. On tab 4 the
  // average adds 50 and the first name gives up 10, so 90 + 55 + 45 + 50 = 240. The narrow widths
  // for the same four columns are 70 + 40 + 35 + 50 = 195.
  const std::pair<const char*, int32_t> largeurs[] = {
      {"ColAffichageNomEleve", large ? 90 : 70},
      {"ColAffichagePrenomEleve", examen ? 45 : moyenne ? (large ? 55 : 40) : (large ? 65 : 50)},
      {"ColAffichagedateNaissanceEleve", 70},        {"ColAffichageClasseEleve", large ? 45 : 35},
      {"ColAffichageExamenScolEleve", 45},           {"ColAffichageMoyenneEleve", 50},
      {"ColAffichageLVEA2Eleve", 60}};
  for (const auto& [nom, largeur] : largeurs)
    if (l.DonnerNumeroColonne(nom) >= 0) l.DefinirLargeurColonneParNom(nom, largeur);
  // The side lists' font of the width class (one point more with the large-font preference) and
  // their row height of the height class.
  TFont police = l.Font();
  police.SetSize(TailleFonteListeClasses(uint8_t(ClasseLargeurFenetre)) + (GrandePoliceEcrans ? 1 : 0));
  l.SetFont(police);
  l.Canvas().Font = police;
  l.SetDefaultRowHeight(HauteurLigneListeClasses(uint8_t(ClasseHauteurFenetre)));
  // Docking comes after the column widths, font and row height, because the panel is as wide as
  // the columns. The counter comes last, since its text is chosen from the panel's final width.
  EcnLstEleveDocker(*f);
  ReplacerControles(*f);
  f->ListeElevesSelection->Disposer();
  EcnLstEleveCompteur();
}

void DefinirLimitesListeElevesSelection(int32_t largeur, int32_t hauteur) {
  TEtatListeElevesSelection& e = EcnLstEleveEtat();
  // Unchanged limits return at once, which spares a full layout to a caller that repeats them.
  // They last until the list is hidden, which resets both to 0.
  if (!e.Affichee || (e.LargeurLimite == largeur && e.HauteurLimite == hauteur)) return;
  e.LargeurLimite = largeur;
  e.HauteurLimite = hauteur;
  DisposerListeElevesSelection();
}

void MasquerListeElevesSelection() {
  TEtatListeElevesSelection& e = EcnLstEleveEtat();
  if (!e.Affichee) return;
  // Cleared before the rest: a resize of the host during the undocking then lays nothing out, and
  // LibererTablesListeElevesSelection, which tests it, also frees the positions list.
  e.Affichee = false;
  SuivreTailleHote(nullptr);
  if (EcnLstEleveListeReservee != nullptr) {
    ReserverPlaceSousListeLaterale(EcnLstEleveListeReservee, false);
    EcnLstEleveListeReservee = nullptr;
  }
  ListeSelectionEleves() = {};
  LibererTablesListeElevesSelection();
  TFicheListeElevesSelection* f = FicheListeElevesSelection;
  if (!f) return;
  f->PanelElevesSelection->Hide();
  // The panel goes back into its own form before the form is handed over for release, so that the
  // host does not keep a control whose owner is about to go.
  DockerEmpile(*f, *f->PanelElevesSelection, *f, Empiler());
  EcnLstEleveHote = nullptr;
  EcnLstEleveApres = nullptr;
  e.LargeurLimite = e.HauteurLimite = 0;
  AjouterFicheALiberer(f, FicheListeElevesSelection);
}

void LibererTablesListeElevesSelection() {
  TEtatListeElevesSelection& e = EcnLstEleveEtat();
  // Callable when the tables do not exist. While the list is shown the positions are kept, so the
  // selection can be found again in rebuilt tables.
  if (e.Selection) DetruireXi(e.Selection);
  e.Selection = nullptr;
  LibererTableDeTri(e.Tri);
  EcnLstElevePile.clear();
  if (!e.Affichee) LibererListeNumeros(PositionsListeSelectionEleves);
}

void PreparerEditionListeElevesSelection(bool AvecEntete) {
  TFicheListeElevesSelection* f = FicheListeElevesSelection;
  if (!f) return;
  TEtatListeElevesSelection& e = EcnLstEleveEtat();
  TLumStringList& l = *f->ListeElevesSelection->Liste();
  // Several students may be selected on tabs 3 to 7, and on tab 1 except on the
  // PageFicheEntreprise page. ChangerSelectionListeElevesSelection reads this flag to decide how
  // many rows count. With AvecEntete the flag is forced to true, as when the columns are declared;
  // the refresh that follows sets it by tab again.
  e.AvecMultiSelec = (OngletCourant >= 3 && OngletCourant <= 7) || (OngletCourant == 1 && PageInfosEleve != PageFicheEntreprise);
  if (AvecEntete) {
    e.AvecMultiSelec = true;
    PreparerListeSelonAffichage(*f->ListeElevesSelection);
  }
  l.SetLumOptions(e.AvecMultiSelec ? TLumOptions(l.LumOptions() | AvecMultiSelec) : TLumOptions(l.LumOptions() & ~AvecMultiSelec));
}

void RafraichirListeElevesSelection(bool Recharger) {
  TEtatListeElevesSelection& e = EcnLstEleveEtat();
  if (!e.Affichee || !FicheListeElevesSelection) return;
  TFicheListeElevesSelection& f = *FicheListeElevesSelection;
  TLumStringList& l = *f.ListeElevesSelection->Liste();
  // The exam column on tab 1 with the student file open: when a selected class (or a class of a
  // selected group's students) is a "3EME" one, or with nothing selected when the base has one.
  if (OngletCourant == 1 && FicheInfosEleveAffichee &&
      l.DonnerNumeroColonne("ColAffichageExamenScolEleve") >= 0) {
    // The layout is redone only when the visibility really changes, because the exam column alters
    // the width of the first names and of the whole panel.
    const bool examen = EcnLstEleveAvecTroisieme();
    if (examen != l.EstColonneVisibleParNom("ColAffichageExamenScolEleve")) {
      l.DefinirColonneVisibleParNom("ColAffichageExamenScolEleve", examen);
      DisposerListeElevesSelection();
    }
  }
  if (l.DonnerNumeroColonne("ColAffichageLVEA2Eleve") >= 0)
    l.DefinirColonneVisibleParNom("ColAffichageLVEA2Eleve",
                                  OngletCourant == 3 && AppelerCrochetEcran(CrochetsEcrans().CompetencesSurPilierLVEA2));
  // Without Recharger only the selection is put back. With it the order counts: the tables are
  // rebuilt, the row count is taken from them before the list's lines are updated, the sort fills
  // the keys, and the layout comes last.
  if (Recharger) {
    EcnLstEleveReconstruire();
    const TListeNumeros& selection = ListesAnnexes[GenreListeAnnexe < NombreListesAnnexes ? GenreListeAnnexe : 0].Selection;
    // Editing is offered only for a single selected class or group, since an added student needs
    // one destination. A class that EstClasseHistorique recognises is shown without editing.
    bool historique = false;
    if (selection.nombre == 1 && GenreListeAnnexe == GenreListeClasses && TableClasse().Xi()) {
      TTableDomaine::TPosition position(TableClasse());
      historique = LireArticleXi(TableClasse().Xi(), DonnerElementListeNumeros(selection, 1)) && EstClasseHistorique();
    }
    if (selection.nombre == 1 && !historique)
      PreparerListeSelonAffichage(*f.ListeElevesSelection);
    else
      PreparerListeSansEdition(*f.ListeElevesSelection);
    PreparerEditionListeElevesSelection(false);
    f.Gestion().CompterLignes();
    ActualiserLignesTexte(l, f.Gestion());
    TrierLesGroupesEleves();
    RetaillerOngletCourant();
    DisposerListeElevesSelection();
  }
  // The rows chosen again come from ListesAnnexes[5], still as it was before the refresh.
  // ChangerSelectionListeElevesSelection then rebuilds that list from the rows, so a student who
  // is no longer shown leaves the selection.
  l.ViderSelection();
  EcnLstEleveSelectionDeEntree5();
  ChangerSelectionListeElevesSelection();
}

void ChangerSelectionListeElevesSelection() {
  TEtatListeElevesSelection& e = EcnLstEleveEtat();
  TLumStringList* l = EcnLstEleveListe();
  // Rebuilds the shared selection from the list's selected rows: the copied student, the students
  // of ListesAnnexes[5] and the positions are all emptied first. With no list or no tables they
  // stay empty, and the screens are still told.
  InitialiserArticleEleve(e.EleveCopie);
  TListeNumeros& eleves = ListesAnnexes[5].Selection;
  ReinitialiserListeNumeros(eleves);
  ReinitialiserListeNumeros(PositionsListeSelectionEleves);
  const bool historique = AppelerCrochetEcran(CrochetsEcrans().HistoriqueNotesAffiche);
  if (l && e.Selection && e.Tri) {
    TGardePositionXi garde({e.Selection, e.Tri});
    // Without multiple selection at most one row counts, even if the list holds more.
    const int32_t nombre = e.AvecMultiSelec ? l->DonnerNombreLignesSelectionnees() : std::min(1, l->DonnerNombreLignesSelectionnees());
    for (int32_t k = 1; k <= nombre; ++k) {
      if (!EcnLstEleveLigneSelection(uint32_t(l->DonnerLigneSelectionnee(k)))) continue;
      // Copied, not referenced: the record buffer changes as soon as another row of Selection is
      // read.
      const TLigneSelectionEleve ligne = EcnLstEleveLigne();
      AjouterDansListeNumeros(ligne.Position, PositionsListeSelectionEleves);
      AjouterEnFinDeListeNumeros(ligne.Eleve, eleves);
      // With several rows, the student copied is the last one selected, or the first while the
      // grades history is shown. Without multiple selection there is one row at most, and it is
      // copied.
      const bool copier = !e.AvecMultiSelec || (historique ? k == 1 : k == nombre);
      if (copier && TableEleve().Xi() && TableEleve().Existe(ligne.Eleve))
        e.EleveCopie = CopieArticle<TArticleEleve>(TableEleve(), ligne.Eleve);
    }
  }
  // Brings the display in line with what was kept: when only one row counted, any other selected
  // row is cleared.
  EcnLstEleveSelectionDesPositions();
  // The students compared on the class results chart.
  std::vector<uint32_t>& compares = ElevesComparesGraphique();
  // Each student keeps a slot on the chart. With A, B and C compared and the selection reduced to
  // A and B, nobody is added and C's slot becomes 0, so A and B do not move. Selecting C again
  // appends it, giving A, B, 0, C. A selection of one student or none starts the list afresh.
  if (PositionsListeSelectionEleves.nombre > 1) {
    bool ajoute = false;
    for (uint32_t i = 1; i <= eleves.nombre; ++i) {
      const uint32_t eleve = DonnerElementListeNumeros(eleves, i);
      if (std::find(compares.begin(), compares.end(), eleve) == compares.end()) compares.push_back(eleve), ajoute = true;
    }
    if (!ajoute)
      for (uint32_t& c : compares) {
        uint32_t p = 0;
        if (c != 0 && !RechercherDansListeNumeros(SourceListeEleves().RangEleve(c), PositionsListeSelectionEleves, p)) c = 0;
      }
  } else {
    compares.clear();
    if (eleves.nombre > 0) compares.push_back(DonnerElementListeNumeros(eleves, 1));
  }
  // From here on the other lists and screens read the selection, so the lists above must be
  // complete. With the student file open, that file is refreshed in place of the first set of
  // screens; the second set is called in both cases.
  ReporterClassesDesElevesSelectionnes();
  SelectionnerGroupesDesElevesSelectionnes();
  TCrochetsEcrans& c = CrochetsEcrans();
  if (FicheInfosEleveAffichee) {
    ActualiserFicheEleveSurSelection(false);
  } else {
    AppelerCrochetEcran(c.ActualiserBulletinSurSelection);
    AppelerCrochetEcran(c.ActualiserReleveSurSelection);
    AppelerCrochetEcran(c.ActualiserImpressionReleveSurSelection);
    AppelerCrochetEcran(c.ActualiserSaisieOrientationSurSelection);
    AppelerCrochetEcran(c.ActualiserHistoriqueNotes, false);
    AppelerCrochetEcran(c.ActualiserFicheBrevetSurSelection);
    AppelerCrochetEcran(c.ActualiserRecapAbsRetSurSelection);
    AppelerCrochetEcran(c.ActualiserSuivisParEleveSurSelection);
    AppelerCrochetEcran(c.ActualiserRecapPunitionSanctionSurSelection);
    AppelerCrochetEcran(c.ActualiserDossierEleveSurSelection);
  }
  for (auto* crochet : {&c.ActualiserRecapitulatifElevesClasse, &c.ActualiserResultatClasseGraphique,
                        &c.ActualiserImpressionBulletinSurSelection, &c.ActualiserGrilleAbsRetEleveSurSelection,
                        &c.ActualiserPublipostageSurSelection, &c.ActualiserListeDispenseSurSelection,
                        &c.ActualiserListePunitionSurSelection, &c.ActualiserListeSanctionSurSelection,
                        &c.ActualiserInformationsEleveSurSelection, &c.ActualiserInfosCompetenceSurSelection})
    AppelerCrochetEcran(*crochet);
  ActualiserTitreImpressionReleve();
  EcnLstEleveCompteur();
}

void TrierLesClassesEleves() { EcnLstEleveTrier(); }

void TrierLesGroupesEleves() {
  // The sort puts back the rows known by position; the students of ListesAnnexes[5] are then
  // added, in case the two differ.
  EcnLstEleveTrier();
  EcnLstEleveSelectionDeEntree5();
}

namespace {

// The students of the docked list's rows, in the order shown (none while it is hidden).
std::vector<uint32_t> ElevesListeElevesSelection() {
  std::vector<uint32_t> eleves;
  TLumStringList* l = EcnLstEleveListe();
  if (!EcnLstEleveEtat().Affichee || !l) return eleves;
  TGardePositionXi garde({EcnLstEleveEtat().Selection, EcnLstEleveEtat().Tri});
  for (int32_t ligne = 1; ligne <= l->RowCount() - l->FixedRows(); ++ligne)
    if (EcnLstEleveLigneSelection(uint32_t(ligne))) eleves.push_back(EcnLstEleveLigne().Eleve);
  return eleves;
}

}  // namespace

// The same as the rows function above, but for the selected rows, in the order the list numbers
// its selection. Empty while the list is hidden.
std::vector<uint32_t> ElevesChoisisListeElevesSelection() {
  std::vector<uint32_t> eleves;
  TLumStringList* l = EcnLstEleveListe();
  if (!EcnLstEleveEtat().Affichee || !l) return eleves;
  TGardePositionXi garde({EcnLstEleveEtat().Selection, EcnLstEleveEtat().Tri});
  for (int32_t k = 1; k <= l->DonnerNombreLignesSelectionnees(); ++k)
    if (EcnLstEleveLigneSelection(uint32_t(l->DonnerLigneSelectionnee(k)))) eleves.push_back(EcnLstEleveLigne().Eleve);
  return eleves;
}

namespace {

// The full-screen navigation reads and moves the docked list: its students by name, how many
// are picked, the first picked one's rank; choosing a rank (from 1, 0 none) picks that row alone
// as a click would.
void InstallerNavigationListeElevesSelection() {
  // These functions are installed once, at registration, while the window is created and freed
  // many times. Each one therefore looks the list up again when called and answers as for an empty
  // list when it is hidden.
  TSourceNavigationEcrans& n = SourceNavigationEcrans();
  n.ListeEleves = [] {
    std::vector<std::string> noms;
    for (uint32_t eleve : ElevesListeElevesSelection())
      noms.push_back(TexteBaseVersEcran(DonnerNomEleveDeReference(eleve, 3)));
    return noms;
  };
  n.ElevesSelectionnes = [] {
    TLumStringList* l = EcnLstEleveListe();
    return EcnLstEleveEtat().Affichee && l ? l->DonnerNombreLignesSelectionnees() : 0;
  };
  n.RangEleve = [] {
    TLumStringList* l = EcnLstEleveListe();
    if (!EcnLstEleveEtat().Affichee || !l || l->DonnerNombreLignesSelectionnees() == 0) return -1;
    // Counted from 0, with -1 for no selection: the third row gives 2. ChoisirEleve below counts
    // from 1, so the same row is picked with 3.
    return l->DonnerLigneSelectionnee(1) - 1;
  };
  n.ChoisirEleve = [](int32_t rang) {
    TLumStringList* l = EcnLstEleveListe();
    if (!EcnLstEleveEtat().Affichee || !l) return;
    // A rank outside the rows, 0 included, leaves nothing selected. The change is then reported by
    // hand so that the shared lists and the other screens follow.
    l->ViderSelection();
    if (rang >= 1 && rang <= l->RowCount() - l->FixedRows()) l->AjouterLigneSelectionnee(rang);
    ChangerSelectionListeElevesSelection();
  };
}

}  // namespace

void EnregistrerFicheListeElevesSelection() {
  EnregistrerDescriptionFiche("FicheListeElevesSelection", DescriptionListeElevesSelection,
                              GestionnairesListeElevesSelection());
  InstallerNavigationListeElevesSelection();
}

}  // namespace korvale
