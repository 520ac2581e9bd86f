/*
 * Runs the student list of the side panel and the actions applied to its selected students.
 * `RemplirListeEleves` puts the current students into a sort table, then writes their keys from
 * the sort cursors; the display manager reads rows back in key order and asks the column table for
 * each cell's text. `LireSelectionListeEleves` turns the selected rows into student numbers in the
 * shared entry 5 of `ListesAnnexes`, which the actions at the end work from. Column functions read
 * the student table's current record, so a caller has to place that table first. Window and tables
 * are released together.
 */
#include "screens/people/EcnEleve.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/grades/KorJeuCoefficient.h"
#include "domain/grades/KorRelationEleveJeuCoefficient.h"
#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorStatutEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveLogins.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorEleveRequetes.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "exchange/bases/ChangementsClasse.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/EcnSelectionValeurs.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorColon.h"
#include "screens/general/KorSelectionPeriode.h"
#include "screens/general/KorListeClasses.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/UtilitairesEcrans.h"
#include "screens/people/EcnChangementClasse.h"
#include "screens/people/EcnChangementGroupe.h"
#include "screens/people/EcnListeGroupes.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {

// Created by a fill and released with the window. Readers test it for null, because they may be
// called when there is no list.
PXi TableTriEleves = nullptr;
// The cursors outlive a refill through these two names. They return to surname and first name when
// the window is released or when a column cannot be sorted.
std::string PremiereColonneTriEleves = "ColEleveNom", SecondeColonneTriEleves = "ColElevePrenom";
// A copy of the first selected student, taken when the selection is read and blank when there is
// none. It does not follow later changes to the record by itself.
TArticleEleve EleveCourantListe{};
TFicheListeEleves* FicheListeEleves = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheListeEleves);
// Optional. When it answers true, reading the selection also stores the selected rows' positions
// in `PositionsListeSelectionEleves`, beside the student numbers.
std::function<bool()> AffichageParEleveAffiche;
TListeNumeros PositionsListeSelectionEleves;
bool ModeBrevet = false;
uint8_t VueBrevetCourante = 0;
std::function<void(uint8_t, int32_t)> ActualiserVuesBrevet;
std::function<void(bool)> ActualiserListeElevesSelection;

// This list and the next one are described by callbacks that their screens supply.
// `PositionnerEleveLigne` asks them, in this order, before it turns to the side list.
TListeElevesActive& ListeSelectionEleves() {
  static TListeElevesActive liste;
  return liste;
}
TListeElevesActive& ListeElevesDeClasse() {
  static TListeElevesActive liste;
  return liste;
}

namespace {

// Index 5 is also the number under which the window is installed and the one
// `RetaillerListeEleves` compares with the list shown; the groups use 4.
TListeAnnexe& EcnEleveEntree() { return ListesAnnexes[5]; }

// Callers add 364 to get the last day of the range, which makes 365 days with both ends counted.
double EcnEleveDebutAnnee() { return DonnerDebutAnneeScolaireClasses(); }

uint32_t EcnEleveRetards(const TLigneDeTri& l) {
  uint32_t n = 0;
  std::memcpy(&n, l.Donnees, sizeof n);
  return n;
}

// How a column's text becomes its key: as it is, "zzzz" when empty, a date, or a count that
// sorts the largest first.
enum class TGenreCleEleve : uint8_t { Texte, VideEnDernier, Date, Compte };

// The kind decides which function is set: `Date` for the date kind, `Texte` for the three others,
// the unused one being null. Readers call the matching function without testing it, so a new entry
// must keep to this.
struct TCleColonneEleve {
  uint8_t Premier, Dernier;   // the column places served
  TGenreCleEleve Genre;
  std::string (*Texte)(uint8_t genre, const TLigneDeTri& ligne);
  double (*Date)(uint8_t genre);
};

// Gives whichever student the table is on, so each column function depends on the caller's
// positioning.
const TArticleEleve& EcnEleveArticle() { return EleveCourant(); }
std::string EcnEleveTexte(const TTexteCourt<25>& t) { return t.Lire(); }

// Returns the name of the current student's subject at a given rank. Subject numbers 0 and 1 give
// an empty text, as does a rank that the student does not have.
std::string EcnEleveNomMatiereOption(uint32_t rang) {
  std::string nom;
  if (!TableRelationMatiereEleve().Xi()) return nom;
  TTableDomaine::TPosition position(TableRelationMatiereEleve());
  if (PositionnerRelationMatiereEleveDeRang(rang, TableEleve().NumeroCourant())) {
    const uint32_t matiere = RelationMatiereEleveCourante().Matiere;
    if (matiere > 1) nom = DonnerLibelleMatiereDeReference(matiere, false);
  }
  return nom;
}

// The name of the current student's coefficient set for the displayed period; the standard set
// when it has none.
std::string EcnEleveJeuCoefficient() {
  const TEtatSelectionPeriode& periode = SelectionPeriodeEcrans();
  uint32_t jeu = 0;
  if (TableRelationEleveJeuCoefficient().Xi()) {
    TTableDomaine::TPosition position(TableRelationEleveJeuCoefficient());
    // The period's number is passed for genre 2 alone; other kinds of period ask for the set with
    // 0.
    jeu = DonnerJeuCoefficientEleve(periode.Genre == 2 ? periode.Numero : 0);
  }
  std::string nom;
  if (jeu != 0 && TableJeuCoefficient().Xi())
    TableJeuCoefficient().SurReference(jeu, [&nom] { return nom = JeuCoefficientCourant().Libelle.Lire(), true; });
  // "Standard" stands for set number 0. A set that has a number but cannot be read gives an empty
  // text.
  return jeu != 0 ? nom : TraduireCleOuDefaut("KorConstStandard", "Standard");
}

// One table serves both the cells and the sorting, so a column shows the text it is sorted by.
// Places left out, such as 22, 27 and 28, have empty cells and make the sort report that it is
// impossible.
const TCleColonneEleve ClesColonnesEleve[] = {
    {0, 0, TGenreCleEleve::Texte, [](uint8_t, const TLigneDeTri&) { return EcnEleveTexte(EcnEleveArticle().Nom); }, nullptr},
    {1, 1, TGenreCleEleve::Compte, [](uint8_t, const TLigneDeTri& l) { return std::to_string(uint32_t(l.Valeur)); }, nullptr},
    {2, 2, TGenreCleEleve::Compte, [](uint8_t, const TLigneDeTri& l) { return std::to_string(EcnEleveRetards(l)); }, nullptr},
    {3, 3, TGenreCleEleve::Texte, [](uint8_t, const TLigneDeTri&) { return EcnEleveTexte(EcnEleveArticle().Nom); }, nullptr},
    {4, 6, TGenreCleEleve::VideEnDernier,
     [](uint8_t g, const TLigneDeTri&) { return EcnEleveTexte(g == 4 ? EcnEleveArticle().Prenom : g == 5 ? EcnEleveArticle().Prenom2 : EcnEleveArticle().Prenom3); }, nullptr},
    {7, 7, TGenreCleEleve::Date, nullptr, [](uint8_t) { return EcnEleveArticle().DateNaissance; }},
    {8, 8, TGenreCleEleve::Texte,
     [](uint8_t, const TLigneDeTri&) {
       // The translated letter is also the sort key, so the order of the two groups depends on the
       // language in use.
       return EcnEleveArticle().Sexe ? TraduireCleOuDefaut("EcnEleveF", "F") : TraduireCleOuDefaut("EcnEleveM", "M");
     },
     nullptr},
    {9, 14, TGenreCleEleve::Texte,
     [](uint8_t g, const TLigneDeTri&) {
       const TArticleEleve& e = EcnEleveArticle();
       switch (g) {
         case 9: return e.Adresse1.Lire();
         case 10: return e.Adresse2.Lire();
         case 11: return e.Adresse3.Lire();
         case 12: return e.Adresse4.Lire();
         case 13: return e.CodePostal.Lire();
         default: return e.Ville.Lire();
       }
     },
     nullptr},
    {15, 15, TGenreCleEleve::Texte, [](uint8_t, const TLigneDeTri&) { return DonnerLibellePays(EcnEleveArticle().PaysAdresse); }, nullptr},
    {16, 17, TGenreCleEleve::Texte,
     [](uint8_t g, const TLigneDeTri&) { return g == 16 ? EcnEleveArticle().EMail.Lire() : EcnEleveArticle().Portable.Lire(); }, nullptr},
    {18, 19, TGenreCleEleve::Texte,
     [](uint8_t g, const TLigneDeTri&) { return std::to_string(g == 18 ? EcnEleveArticle().AccepteSMS : EcnEleveArticle().AccepteEMail); }, nullptr},
    {20, 20, TGenreCleEleve::VideEnDernier,
     [](uint8_t, const TLigneDeTri&) { return DonnerClassesEleve(EcnEleveDebutAnnee(), EcnEleveDebutAnnee() + 364); },
     nullptr},
    {21, 21, TGenreCleEleve::VideEnDernier, [](uint8_t, const TLigneDeTri&) { return DonnerLoginEleve(); }, nullptr},
    {23, 23, TGenreCleEleve::VideEnDernier, [](uint8_t, const TLigneDeTri&) { return DonnerLogin2Eleve(); }, nullptr},
    {24, 24, TGenreCleEleve::Texte, [](uint8_t, const TLigneDeTri&) { return DonnerLibelleLieu(EcnEleveArticle().LieuNaissance); }, nullptr},
    {25, 25, TGenreCleEleve::Texte, [](uint8_t, const TLigneDeTri&) { return DonnerNationalitePays(EcnEleveArticle().Nationalite); },
     nullptr},
    {26, 26, TGenreCleEleve::VideEnDernier,
     [](uint8_t, const TLigneDeTri&) {
       // Students under age give an empty text, which this column's kind sorts last: adults
       // therefore come first.
       return EstEleveMajeur(EcnEleveArticle().DateNaissance, MaintenantCalendrier())
                  ? TraduireCleOuDefaut("EcnEleveMajeur", "Majeur")
                  : std::string();
     },
     nullptr},
    {29, 29, TGenreCleEleve::VideEnDernier, [](uint8_t, const TLigneDeTri&) { return EcnEleveArticle().INE.Lire(); }, nullptr},
    {30, 31, TGenreCleEleve::Date, nullptr, [](uint8_t g) { return g == 30 ? EcnEleveArticle().DateEntree : EcnEleveArticle().DateSortie; }},
    {32, 33, TGenreCleEleve::Texte,
     [](uint8_t g, const TLigneDeTri&) {
       return DonnerLibelleEtablissement(g == 32 ? EcnEleveArticle().DernierEtablissement : EcnEleveArticle().EtablissementPrecedent);
     },
     nullptr},
    {34, 34, TGenreCleEleve::VideEnDernier, [](uint8_t, const TLigneDeTri&) { return DonnerLibelleMEFDeNumero(EcnEleveArticle().MEFCourant); },
     nullptr},
    {35, 35, TGenreCleEleve::Texte,
     [](uint8_t, const TLigneDeTri&) {
       return EcnEleveArticle().RedoublementCourant ? TraduireCleOuDefaut("EcnEleveRedoublant", "Redoublant") : std::string();
     },
     nullptr},
    {36, 36, TGenreCleEleve::VideEnDernier,
     [](uint8_t, const TLigneDeTri&) { return DonnerGroupesEleve(", ", EcnEleveDebutAnnee(), EcnEleveDebutAnnee() + 364); },
     nullptr},
    {37, 37, TGenreCleEleve::VideEnDernier,
     [](uint8_t, const TLigneDeTri&) {
       // Stops at the first missing rank, but passes over a rank whose subject has no name.
       // "Latin" at rank 1, a nameless subject at 2, "Grec" at 3 and nothing at 4 give "Latin,
       // Grec".
       std::string texte;
       for (uint32_t rang = 1; rang <= 5; ++rang) {
         bool existe = false;
         {
           // The inner block ends this position object before the name lookup opens its own on the
           // same table.
           TTableDomaine::TPosition position(TableRelationMatiereEleve());
           existe = TableRelationMatiereEleve().Xi() &&
                    PositionnerRelationMatiereEleveDeRang(rang, TableEleve().NumeroCourant());
         }
         if (!existe) break;
         const std::string nom = EcnEleveNomMatiereOption(rang);
         if (!nom.empty()) texte += (texte.empty() ? "" : ", ") + nom;
       }
       return texte;
     },
     nullptr},
    {38, 43, TGenreCleEleve::VideEnDernier, [](uint8_t g, const TLigneDeTri&) { return EcnEleveNomMatiereOption(g - 37u); },
     nullptr},
    {44, 44, TGenreCleEleve::Texte, [](uint8_t, const TLigneDeTri&) { return DonnerLibelleRegimeEleve(EcnEleveArticle().RegimeCourant); },
     nullptr},
    {45, 45, TGenreCleEleve::Texte,
     [](uint8_t, const TLigneDeTri&) { return DonnerLibelleLongStatutEleve(EcnEleveArticle().StatutCourant); }, nullptr},
    {46, 46, TGenreCleEleve::Texte, [](uint8_t, const TLigneDeTri&) { return DonnerLibelleMEFDeNumero(EcnEleveArticle().MEFPrecedent); },
     nullptr},
    {47, 47, TGenreCleEleve::Texte,
     [](uint8_t, const TLigneDeTri&) {
       // A non-zero number is not enough: the class must still exist before its name is asked for.
       return EcnEleveArticle().ClassePrecedente != 0 && ExisteClasse(EcnEleveArticle().ClassePrecedente) ? DonnerNomClasseDeReference(EcnEleveArticle().ClassePrecedente)
                                                                               : std::string();
     },
     nullptr},
    {82, 82, TGenreCleEleve::Texte, [](uint8_t, const TLigneDeTri&) { return EcnEleveJeuCoefficient(); }, nullptr},
    {92, 93, TGenreCleEleve::Texte,
     [](uint8_t g, const TLigneDeTri&) { return g == 92 ? DonnerLibelleNiveauASSREleve() : DonnerLibelleNiveauB2IEleve(); },
     nullptr},
    {94, 94, TGenreCleEleve::Texte, [](uint8_t, const TLigneDeTri&) { return DonnerLibelleExamenEleve(); }, nullptr},
    {95, 95, TGenreCleEleve::Texte, [](uint8_t, const TLigneDeTri&) { return std::to_string(EcnEleveArticle().TitulaireAFPS ? 1 : 0); },
     nullptr},
    {96, 96, TGenreCleEleve::VideEnDernier,
     [](uint8_t, const TLigneDeTri&) {
       std::string texte;
       DonnerSousFamilleFiltree(texte);
       return texte;
     },
     nullptr},
};

// Returns the first range holding the place, for instance the 9 to 14 entry for place 12, or null
// when no range does. Both callers turn null into an empty text or a failure.
const TCleColonneEleve* EcnEleveCle(uint8_t genre) {
  for (const TCleColonneEleve& c : ClesColonnesEleve)
    if (genre >= c.Premier && genre <= c.Dernier) return &c;
  return nullptr;
}

// Adds the current student's row and its groups.
void EcnEleveAjouterLigne(double debut, double fin) {
  // Works on the student the table is on and adds one row to each of two tables: the sort row and
  // the row of group names. The sort keys stay blank until `EcnEleveCalculerCles` runs over the
  // whole table.
  const uint32_t eleve = TableEleve().NumeroCourant();
  TLigneDeTri& ligne = LigneDeTri(TableTriEleves);
  // The row is built in the table's own record, which may still hold the previous student;
  // clearing it stops old keys and counts from being carried over.
  std::memset(&ligne, 0, sizeof ligne);
  ligne.Numero = int32_t(eleve);
  AjouterXi(TableTriEleves);
  std::string groupes;
  // The callback returns false to let the walk go on to the next group.
  ParcourirGroupesDeEleve(eleve, false, debut, fin, [&groupes] {
    if (!groupes.empty()) groupes += ", ";
    groupes += DonnerNomGroupe();
    return false;
  });
  auto& g = *reinterpret_cast<TLigneEleveGroupes*>(TableEleveGroupes);
  std::memset(&g, 0, sizeof g);
  g.Eleve = int32_t(eleve);
  // The names are stored as a length byte followed by the characters. A text of 300 characters is
  // cut to 255, the largest length one byte can hold.
  groupes = groupes.substr(0, 255);
  g.Donnees[0] = uint8_t(groupes.size());
  std::memcpy(g.Donnees + 1, groupes.data(), groupes.size());
  AjouterXi(TableEleveGroupes);
}

// The display manager: rows of the sort table in key-1 order, cells from the column table; a
// sort cursor moved refills the keys.
class TGestionListeEleves : public TGestionAffichageListe {
 public:
  TGestionListeEleves() : TGestionAffichageListe({"ColEleveNom", "ColElevePrenom"}) {}
  // The creation, release and filling hooks do nothing because `RemplirListeEleves` and
  // `LibererFicheListeEleves` look after the table.
  void CreerTable() override {}
  void LibererTable() override {}
  void CompterLignes() override {
    NombreLignes = TableTriEleves ? int32_t(DonnerNombreArticlesXi(TableTriEleves)) : 0;
  }
  void RemplirTable() override {}
  void DonnerTexteCellule(const std::string&, uint32_t, std::string& texte, bool) override { texte.clear(); }
  // A moved cursor refills the whole list and not just the keys, so students changed since the
  // last fill are brought up to date as well.
  void Trier() override { RemplirListeEleves(); }
  // Goes from a row position to its sort row, then to the student record, and leaves the text
  // empty when any step fails.
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    if (!PositionnerSurLigne(position)) return;
    // The row is copied, not referred to, so that whatever the column functions read afterwards
    // cannot change it.
    const TLigneDeTri ligne = LigneDeTri(TableTriEleves);
    const uint32_t eleve = uint32_t(ligne.Numero);
    // A student may have been deleted since the last fill; its row then shows an empty cell.
    if (!TableEleve().Xi() || !TableEleve().Existe(eleve)) return;
    // Cells are asked for during painting, and the rest of the screen relies on the student
    // table's current record, hence the position held here.
    TTableDomaine::TPosition garde(TableEleve());
    if (LireArticleXi(TableEleve().Xi(), eleve)) texte = DonnerTexteColonneEleve(GenreColonneEleve(nom), ligne);
  }
  bool EstCelluleRenseignee(const std::string&, uint32_t) override { return false; }
  bool PositionnerSurLigne(uint32_t position) override {
    return TableTriEleves && PositionnerXi(TableTriEleves, 1, position);
  }
  void EmpilerPosition() override {
    if (TableTriEleves) EmpilerPositionXi(TableTriEleves);
  }
  bool DepilerPosition() override { return TableTriEleves && DepilerPositionXi(TableTriEleves); }
};

// The window and the free functions must share one manager, since it holds the row count that the
// list displays.
TGestionListeEleves& EcnEleveGestion() {
  static TGestionListeEleves gestion;
  return gestion;
}

const TDescriptionFiche& DescriptionListeEleves() {
  // These titles are in UTF-8, with two bytes for an accented letter, whereas the defaults passed
  // to `TraduireCleOuDefaut` in this code are in Windows-1252.
  static const TDescriptionFiche d =
      DescriptionListeLaterale("Eleves", "", "Liste des \xC3\xA9l\xC3\xA8ves", "\xC3\x89l\xC3\xA8ves");
  return d;
}

// Writes the keys of every row from the sort columns; false when a column has no key.
bool EcnEleveCalculerCles() {
  // With the class column first and the first name second, tabs 1, 10 and 12 sort by class, first
  // name, surname. The other tabs sort by class, surname, first name and leave the second cursor
  // out, so a second column without a key fails on the first three tabs alone.
  const uint8_t premier = GenreColonneEleve(PremiereColonneTriEleves);
  const uint8_t second = GenreColonneEleve(SecondeColonneTriEleves);
  const bool deuxCles = OngletCourant == 1 || OngletCourant == 10 || OngletCourant == 12;
  bool toutes = true;
  EcrireClesDeTri(TableTriEleves, TableEleve(), [&](TLigneDeTri& ligne) {
    // The call stands before `&& toutes` on purpose: the other way round, one failure would stop
    // the keys of all later rows from being written.
    toutes = DonnerCleColonneEleve(premier, ligne, ligne.Cle1) && toutes;
    if (deuxCles) {
      toutes = DonnerCleColonneEleve(second, ligne, ligne.Cle2) && toutes;
      // The result is ignored because place 3, the surname, has an entry in the column table.
      DonnerCleColonneEleve(3, ligne, ligne.Cle3);
    } else {
      // The second cursor gives way to the surname; namesakes then read by first name, so that
      // they stand in the same order on every tab.
      DonnerCleColonneEleve(3, ligne, ligne.Cle2);
      DonnerCleColonneEleve(4, ligne, ligne.Cle3);
    }
  });
  return toutes;
}

}  // namespace

uint8_t GenreColonneEleve(const std::string& colonne) { return DonnerRangColonneEleve(colonne); }

// The student table must be on the row's student; the two count columns read the row itself. A
// place without an entry gives an empty text.
std::string DonnerTexteColonneEleve(uint8_t genre, const TLigneDeTri& ligne) {
  const TCleColonneEleve* c = EcnEleveCle(genre);
  if (c == nullptr) return {};
  if (c->Genre == TGenreCleEleve::Date) {
    const double d = c->Date(genre);
    // Dates of zero or below count as not filled in and show nothing.
    return d > 0 ? DateCourteVersTexte(d) : std::string();
  }
  return c->Texte(genre, ligne);
}

// Converts one column into a key that sorts as text. It returns false, with the key untouched,
// when the place has no entry.
bool DonnerCleColonneEleve(uint8_t genre, const TLigneDeTri& ligne, TTexteCourt<40>& cle) {
  const TCleColonneEleve* c = EcnEleveCle(genre);
  if (c == nullptr) return false;
  switch (c->Genre) {
    case TGenreCleEleve::Date: DateVersCleDeTri(cle, c->Date(genre)); return true;
    case TGenreCleEleve::Compte:
      // Keys sort upwards, so the count is subtracted from the largest 32-bit value to put big
      // counts first. 12 becomes 4294967283 and 3 becomes 4294967292: both have ten digits, and
      // the 12 comes first.
      ChaineVersCleDeTri(std::to_string(4294967295ull - std::stoull(c->Texte(genre, ligne))), cle);
      return true;
    case TGenreCleEleve::VideEnDernier: {
      const std::string t = c->Texte(genre, ligne);
      // The filler places empty texts after ordinary ones, so the students who have a value head
      // the list.
      ChaineVersCleDeTri(t.empty() ? "zzzz" : t, cle);
      return true;
    }
    case TGenreCleEleve::Texte: ChaineVersCleDeTri(c->Texte(genre, ligne), cle); return true;
  }
  return false;
}

// ---------------------------------------------------------------- the window

TFicheListeEleves::TFicheListeEleves(TComponent* AOwner)
    : TFicheListeLaterale(AOwner, "Eleves", DescriptionListeEleves(), GestionnairesListeLaterale()),
      PanelFenetreEleves(PanelFenetre),
      PanelTitreEleves(PanelTitre),
      LabelEleves(Libelle),
      TitreSelectionListeEleves(TitreSelectionListe),
      SButtonEditerColonnesEleves(SButtonEditerColonnes),
      ListeEleves(ListeTriee) {
  // Two cursors, matching the two remembered column names and the first two keys computed for each
  // row.
  ListeEleves->SetNombreTris(2);
  // The column titles are in UTF-8, as the list shows them.
  std::vector<TColonneTexte> colonnes = {{"ColEleveNom", 100, "", "Nom"}, {"ColElevePrenom", 100, "", "Pr\xC3\xA9nom"}};
  DeclarerColonnesTexte(*ListeEleves, EcnEleveGestion(), colonnes);
  AppliquerGenreListe(*ListeEleves, 8, EcnEleveGestion());
  // A cursor that is set asks for a sort. `FicheListeEleves` does not point to this window until
  // the constructor has returned, so `RemplirListeEleves` ignores a request made here.
  ListeEleves->DefinirColonneTri(1, PremiereColonneTriEleves);
  ListeEleves->DefinirColonneTri(2, SecondeColonneTriEleves);
  SurSelectionListe = [] { LireSelectionListeEleves(); };
}

TFicheListeEleves::~TFicheListeEleves() {
  // The application owns the window and may destroy it without passing through
  // `LibererFicheListeEleves`. The comparison keeps a window being destroyed from clearing the
  // pointer to another one.
  if (FicheListeEleves == this) FicheListeEleves = nullptr;
}

TFicheListeEleves* CreerFicheListeEleves() {
  // Any earlier window goes first, with its tables and its cursors, so there is one student list
  // at a time.
  LibererFicheListeEleves();
  FicheListeEleves = new TFicheListeEleves(&Application());
  // Installed after the global pointer is set, because the filling routine handed over here
  // returns at once while that pointer is null.
  InstallerListeLaterale(5, *FicheListeEleves, &TableTriEleves, RemplirListeEleves);
  return FicheListeEleves;
}

void LibererFicheListeEleves() {
  // The panel was given the window, the address of the table and the filling routine, so it has to
  // let go of them before they are destroyed.
  DesinstallerListeLaterale(5);
  delete FicheListeEleves;
  FicheListeEleves = nullptr;
  LibererTableDeTri(TableTriEleves);
  LibererTableEleveGroupes();
  PremiereColonneTriEleves = "ColEleveNom";
  SecondeColonneTriEleves = "ColElevePrenom";
  EleveCourantListe = {};
}

void EnregistrerFicheListeEleves() {
  EnregistrerDescriptionFiche("FicheListeEleves", DescriptionListeEleves(), GestionnairesListeLaterale());
  // A change of the column settings elsewhere (the ENT login column of the preferences) is
  // applied to the list at once.
  CrochetsEcrans().ActualiserColonnesListeEleves.Installer("EcnEleve", AppliquerColonnesListeEleves);
}

// ---------------------------------------------------------------- operations

void RemplirListeEleves() {
  // Putting the cursors back asks for a sort again: that request is this refill's own.
  static bool enCours = false;
  if (FicheListeEleves == nullptr || enCours) return;
  enCours = true;
  // Resetting the flag in a destructor covers every way out, exceptions included; a flag left set
  // would block all later fills.
  struct TFin {
    ~TFin() { enCours = false; }
  } finRemplissage;
  TFicheListeEleves& f = *FicheListeEleves;
  TLumSortedStringList& liste = *f.ListeEleves;
  bool sansCle = false;
  {
    // Rows, keys and display are rebuilt inside this block. The selection is read after it, when
    // the rows stand in their new order.
    TGardeSelectionListeAnnexe garde;
    // The walk below adds rows without looking for existing ones, so both tables have to start
    // empty.
    CreerTableDeTri(TableTriEleves);
    CreerTableEleveGroupes();
    double debut = 0, fin = 0;
    DonnerDatesPeriodeAffichee(debut, fin);
    if (TableEleve().Xi()) {
      TTableDomaine::TPosition position(TableEleve());
      ParcourirEleves([&] {
        // Students without information are listed on tab 1 and left out elsewhere, so a change of
        // tab can change the rows as well as their order.
        if (EleveCourant().MarqueCourant != 0 && (OngletCourant == 1 || !EstEleveSansInformation()))
          EcnEleveAjouterLigne(debut, fin);
        return false;
      });
    }
    // The list's cursors win over the remembered names, but an unset cursor leaves the earlier
    // name in place.
    const std::string premiere = liste.DonnerColonneTri(1), seconde = liste.DonnerColonneTri(2);
    if (!premiere.empty()) PremiereColonneTriEleves = premiere.substr(0, 30);
    if (!seconde.empty()) SecondeColonneTriEleves = seconde.substr(0, 30);
    // The keys are computed once all rows are in, and before the count and the display that depend
    // on them.
    sansCle = TableEleve().Xi() && !EcnEleveCalculerCles();
    EcnEleveGestion().CompterLignes();
    ActualiserLignesTexte(f.Liste(), EcnEleveGestion());
    AjusterColonnesListeLaterale(f);
  }
  liste.Invalidate();
  LireSelectionListeEleves();
  // The user is told, then the sort falls back to surname and first name. `enCours` is still set,
  // so the requests made by moving the cursors are ignored and the keys are recomputed by hand.
  if (sansCle) {
    AfficherMessage(true, TraduireCleOuDefaut("EcnEleveTriNonEffectue", "Le tri sur cette colonne n'est pas possible."),
                    "", 0, mdbOk, nullptr, 0, 0, 0, true);
    PremiereColonneTriEleves = "ColEleveNom";
    SecondeColonneTriEleves = "ColElevePrenom";
    liste.DefinirColonneTri(1, PremiereColonneTriEleves);
    liste.DefinirColonneTri(2, SecondeColonneTriEleves);
    // The rows follow the cursors again.
    {
      TGardeSelectionListeAnnexe garde;
      EcnEleveCalculerCles();
    }
    liste.Invalidate();
  }
}

// Publishes the selection: student numbers first, then the period division, the copied first
// student, the class and group lists and lastly the current tab. The selection list must be
// complete before those later steps, which depend on it.
void LireSelectionListeEleves() {
  TListeNumeros& selection = EcnEleveEntree().Selection;
  // Without a sort table the previous selection is left as it was.
  if (!TableTriEleves) return;
  const bool parEleve = AffichageParEleveAffiche && AffichageParEleveAffiche();
  ReinitialiserListeNumeros(selection);
  if (parEleve) ReinitialiserListeNumeros(PositionsListeSelectionEleves);
  if (FicheListeEleves != nullptr) {
    TLumStringList& l = FicheListeEleves->Liste();
    // Selected rows are numbered from 1 and each gives a position in key 1, which has to be turned
    // into a student number through the sort table.
    for (int32_t k = 1; k <= l.DonnerNombreLignesSelectionnees(); ++k) {
      const uint32_t ligne = uint32_t(l.DonnerLigneSelectionnee(k));
      if (!PositionnerXi(TableTriEleves, 1, ligne)) continue;
      const uint32_t eleve = uint32_t(LigneDeTri(TableTriEleves).Numero);
      AjouterDansListeNumeros(eleve, selection);
      if (parEleve) AjouterDansListeNumeros(ligne, PositionsListeSelectionEleves);
      // The first selected student alone sets the period division, through the grading of its last
      // class in the school year. A student with no existing class gives 0.
      if (k == 1 && TableClasse().Xi()) {
        TTableDomaine::TPosition position(TableClasse());
        const uint32_t classe = DonnerDerniereClasseDeEleve(eleve, EcnEleveDebutAnnee(), EcnEleveDebutAnnee() + 364);
        ChangerDecoupagePeriode(classe != 0 && ExisteClasse(classe) ? DonnerNotationClasseDeReference(classe) : 0);
      }
    }
  }
  // The number may be that of a student deleted meanwhile, so its existence is tested before the
  // read; otherwise the copy is made blank.
  if (selection.nombre > 0 && TableEleve().Xi() && TableEleve().Existe(DonnerElementListeNumeros(selection, 1))) {
    TTableDomaine::TPosition position(TableEleve());
    if (LireArticleXi(TableEleve().Xi(), DonnerElementListeNumeros(selection, 1))) EleveCourantListe = EleveCourant();
  } else {
    InitialiserArticleEleve(EleveCourantListe);
  }
  ReporterClassesDesElevesSelectionnes();
  SelectionnerGroupesDesElevesSelectionnes();
  ActualiserOngletCourant(false, 1);
  AfficherNombreEleves();
}

uint32_t NombreElevesAvecInformation() {
  uint32_t courants = 0, sansInformation = 0;
  if (TableEleve().Xi()) {
    courants = CompterElevesCourants();
    TTableDomaine::TPosition position(TableEleve());
    ParcourirEleves([&] {
      if (EleveCourant().MarqueCourant != 0 && EstEleveSansInformation()) ++sansInformation;
      return false;
    });
  }
  // The smaller value is subtracted so that the unsigned result cannot wrap: 30 current students
  // with 2 lacking information give 28, and 3 with 5 would give 0.
  return courants - std::min(courants, sansInformation);
}

void AfficherNombreEleves() {
  if (FicheListeEleves == nullptr) return;
  // The title sets the rows listed against the students with information. On tab 1 the first
  // figure can exceed the second, as the fill keeps students without information there.
  const int32_t lignes = TableTriEleves ? int32_t(DonnerNombreArticlesXi(TableTriEleves)) : 0;
  AfficherTitreListeLaterale(*FicheListeEleves,
                             TexteCleVersEcran("KorConstElevesMaj", "El\xE8ves"),
                             false, lignes, int32_t(NombreElevesAvecInformation()), "/");
}

// The result of this call is the position of the student table; the returned value is 0 on every
// path. The first list that is displayed takes the request, even when it has no positioning
// callback.
int32_t PositionnerEleveLigne(int32_t Ligne) {
  TListeElevesActive& docked = ListeSelectionEleves();
  if (docked.Affichee && docked.Affichee()) {
    if (docked.PositionnerLigne) docked.PositionnerLigne(Ligne);
    return 0;
  }
  TListeElevesActive& classe = ListeElevesDeClasse();
  if (classe.Affichee && classe.Affichee()) {
    if (classe.PositionnerLigne) classe.PositionnerLigne(Ligne);
    return 0;
  }
  // A position outside the selection moves nothing.
  if (FicheListeEleves == nullptr || !TableTriEleves || !TableEleve().Xi()) return 0;
  TLumStringList& l = FicheListeEleves->Liste();
  // `Ligne` is a rank within the selection, not a row of the list: with rows 4 and 9 selected, 2
  // leads to row 9.
  if (Ligne < 1 || Ligne > l.DonnerNombreLignesSelectionnees()) return 0;
  if (PositionnerXi(TableTriEleves, 1, uint32_t(l.DonnerLigneSelectionnee(Ligne))))
    LireArticleXi(TableEleve().Xi(), uint32_t(LigneDeTri(TableTriEleves).Numero));
  return 0;
}

// Restricts the current students to those given, opens the tab, then refills. The fill comes last
// because it reads both the students' current marks and the current tab.
void ExtraireElevesDansListe(const std::vector<uint32_t>& eleves) {
  TListeNumeros liste;
  InitialiserListeNumeros(liste);
  for (uint32_t eleve : eleves) AjouterDansListeNumeros(eleve, liste);
  RestreindreElevesCourants(liste);
  LibererListeNumeros(liste);
  ActiverOnglet(1, 4, false);
  RemplirListeEleves();
}

// Hands the extraction to the class changes service, which can then show its students without
// depending on this screen.
void InitialiserExtractionElevesImport() {
  ServicesChangementsClasse().ExtraireEleves.Installer("EcnEleve", &ExtraireElevesDansListe);
}

void DefinirElevesSelectionnes(const TListeNumeros& Liste) {
  TListeNumeros& selection = EcnEleveEntree().Selection;
  // The old selection is released before the copy, so `Liste` must not be that same selection. The
  // rows are then unticked, not matched to the new numbers.
  LibererListeNumeros(selection);
  CopierListeNumeros(Liste, selection);
  if (FicheListeEleves != nullptr) FicheListeEleves->Liste().ViderSelection();
}

void AppliquerColonnesListeEleves() {
  if (FicheListeEleves == nullptr) return;
  AppliquerGenreListe(*FicheListeEleves->ListeEleves, 8, EcnEleveGestion());
}

void RetaillerListeEleves() {
  // The panel is shared, so nothing is resized unless the list being shown is the student one.
  if (GenreListeAnnexe != 5 || FicheListeEleves == nullptr) return;
  DisposerListeLaterale(*FicheListeEleves, 8, EtatHoteListeClasses().LargeurAutorisee);
  AfficherNombreEleves();
}

void DonnerDateEntreeEleve(std::string& Texte) {
  // Reads the copy made with the selection, without moving the student table.
  Texte = EleveCourantListe.DateEntree > 0 ? DateCourteVersTexte(EleveCourantListe.DateEntree) : std::string();
}

// ---------------------------------------------------------------- actions

namespace {

// Record number 0 stands for no student, and the actions below stop on it.
uint32_t EcnElevePremierSelectionne() {
  const TListeNumeros& s = EcnEleveEntree().Selection;
  return s.nombre > 0 ? DonnerElementListeNumeros(s, 1) : 0;
}

// The student's grades over the range, through the grades' hook (none without it).
uint32_t EcnEleveNotes(uint32_t eleve, double debut, double fin) {
  const auto& notes = CrochetsRelationClasseEleve().CompterNotesEleveEntreDates;
  return notes ? notes(eleve, debut, fin) : 0;
}

bool EcnEleveQuestion(const std::string& texte, const std::string& titre) {
  return AfficherMessage(true, texte, titre, 0, mdbOuiNon, nullptr, 0, 0, 0, true) == mrYes;
}

}  // namespace

// The hook returns a set of bits for a student and a range. The removal from a class reads 1 as
// absences, 2 as grades and 16 as exclusions.
TCrochetUnique<uint32_t(uint32_t, double, double)>& EvenementsEleveEntreDates() {
  static TCrochetUnique<uint32_t(uint32_t, double, double)> evenements{"EvenementsEleveEntreDates"};
  return evenements;
}

// Takes the first selected student out of a class, returning false when it is refused or declined.
// The last class of the year and an earlier one follow different rules: grades send the first to
// the class change, but forbid the second.
bool RetirerEleveDeClasse(uint32_t Classe, double Debut, double Fin) {
  const double debutAnnee = EcnEleveDebutAnnee(), finAnnee = debutAnnee + 364;
  // A bound outside the school year is replaced by that end of the year, so passing 0 for both
  // covers the whole year.
  if (Debut < debutAnnee || Debut > finAnnee) Debut = debutAnnee;
  if (Fin < debutAnnee || Fin > finAnnee) Fin = finAnnee;
  const uint32_t eleve = EcnElevePremierSelectionne();
  // The table is put on the student because the name in the question and the skills warning are
  // read from the current record.
  if (eleve == 0 || !TableEleve().Xi() || !LireArticleXi(TableEleve().Xi(), eleve)) return false;
  const uint32_t derniere = DonnerDerniereClasseDeEleve(eleve, debutAnnee, finAnnee);
  if (CompterClassesDeEleve(eleve, Debut, Fin) == 0) return false;
  const std::string nomClasse = DonnerNomClasseDeReference(Classe);
  if (Classe == derniere) {
    if (EcnEleveNotes(eleve, Debut, Fin) > 0) return ChangerEleveDeClasse(0);
    std::string question;
    // When assessed skills exist their warning takes the place of the usual question, so the user
    // answers once.
    DonnerAvertissementCompetences(Classe, question);
    if (question.empty())
      question = TraduireCleOuDefaut("EcnEleveVoulezVousEnlever", "Voulez-vous enlever") + " " + DonnerNomPrenomEleve() +
                 " " + TraduireCleOuDefaut("EcnEleveDeLaClasse", "de la classe") + " " + nomClasse + " " + "?";
    if (!EcnEleveQuestion(question, "")) return false;
    return AffecterEleveAClasse(eleve, 0, Debut, Fin);
  }
  // Grades are counted here as well as through the hook, so they still block the removal when no
  // hook is installed.
  uint32_t evenements = EcnEleveNotes(eleve, Debut, Fin) > 0 ? 2u : 0u;
  if (EvenementsEleveEntreDates()) evenements |= EvenementsEleveEntreDates()(eleve, Debut, Fin);
  if (evenements & 2) {
    AfficherMessage(true, TraduireCleOuDefaut("EcnEleveDesNotesOntEteSaisies", "Des notes ont \xE9t\xE9 saisies."),
                    TraduireCleOuDefaut("EcnEleveSuppressionImpossible", "Suppression impossible"), 0, mdbOk, nullptr,
                    0, 0, 0, true);
    return false;
  }
  std::string question;
  // Each kind of event adds its own line above the final question: a value of 17, that is 1 + 16,
  // gives absences, exclusions, then the question.
  if (evenements & 1)
    question = TraduireCleOuDefaut("EcnEleveLEleveADesAbsencesDansSonAncienneClasse",
                                   "L'\xE9l\xE8ve a des absences dans son ancienne classe.");
  if (evenements & 16) {
    if (!question.empty()) question += "\r\n";
    question += TraduireCleOuDefaut("EcnEleveLEleveADesExclusionsDansSonAncienneClasse",
                                    "L'\xE9l\xE8ve a des exclusions dans son ancienne classe.");
  }
  if (!question.empty()) question += "\r\n";
  std::string suppression = TraduireCleOuDefaut("EcnEleveSuppressionDefinitveEleve",
                                                "Voulez-vous retirer d\xE9" "finitivement l'\xE9l\xE8ve de la classe %s ?");
  const size_t s = suppression.find("%s");
  // The class name is inserted only where the translation has its marker; a text without one is
  // shown as it stands.
  if (s != std::string::npos) suppression.replace(s, 2, nomClasse);
  question += suppression;
  if (!EcnEleveQuestion(question, "Suppression d'un \xE9l\xE8ve de sa classe")) return false;
  return AffecterEleveAClasse(eleve, 0, Debut, Fin);
}

// An empty text means that there is nothing to warn about, which the caller tests. The skills are
// those of the current student, whatever the class; `Classe` supplies just the name.
void DonnerAvertissementCompetences(uint32_t Classe, std::string& Texte) {
  Texte.clear();
  const std::vector<uint32_t> piliers = TRelationElevePilierDeCompetence::DonnerPiliersEleve(TableEleve().NumeroCourant());
  if (piliers.empty()) return;
  std::string f = TraduireCleOuDefaut("EcnEleveAutoriseSuppressionCompetence",
                                      "Des comp\xE9tences (%s) sont \xE9valu\xE9" "es pour %s en %s. Voulez-vous continuer ?");
  const std::string valeurs[] = {TPilierDeCompetence::DonnerTexteListePiliers(piliers), DonnerNomPrenomEleve(),
                                 DonnerNomClasseDeReference(Classe)};
  // The search resumes after the inserted value, so a "%s" inside a name is not taken for the next
  // marker. A translation with fewer markers uses the first values and drops the rest.
  size_t depart = 0;
  for (const std::string& v : valeurs) {
    const size_t s = f.find("%s", depart);
    if (s == std::string::npos) break;
    f.replace(s, 2, v);
    depart = s + v.size();
  }
  Texte = f;
}

bool RetirerEleveDesGroupesSelectionnes() {
  const uint32_t eleve = EcnElevePremierSelectionne();
  const TListeNumeros& groupes = ListesAnnexes[4].Selection;
  // The table must be on the student, since the removal further down is given the group alone.
  if (eleve == 0 || groupes.nombre == 0 || !TableEleve().Xi() || !LireArticleXi(TableEleve().Xi(), eleve)) return false;
  const double debut = EcnEleveDebutAnnee(), fin = debut + 364;
  bool resultat = false;
  for (uint32_t i = 1; i <= groupes.nombre; ++i) {
    const uint32_t groupe = DonnerElementListeNumeros(groupes, i);
    // Groups selected in the panel may not contain this student, so membership over the school
    // year is tested before each removal.
    if (EstEleveDansGroupe(eleve, groupe, debut, fin)) resultat = EnleverEleveDuGroupe(groupe);
  }
  return resultat;
}

void AffecterSerieBrevetEleves() {
  if (!ChoisirSerieBrevet()) return;
  const uint32_t serie = DonnerNumeroChoisi();
  if (serie == 0) return;
  TListeNumeros eleves;   // fresh: the copy gives it its own buffer
  // Works on a copy because any refill of the list rewrites the shared selection, which would
  // change the students under way.
  CopierListeNumeros(EcnEleveEntree().Selection, eleves);
  ModifierExamenEleves(eleves, serie);
  LibererListeNumeros(eleves);
}

bool DupliquerResponsableSurEleves(TControl* Controle) {
  if (!ChoisirResponsable(Controle) || FicheSelection == nullptr) return false;
  // The selection window is still read after its validation: its selected row tells "none" apart
  // from a real guardian.
  const TLumStringList& l = *FicheSelection->ListeSelection->Liste();
  if (l.DonnerNombreLignesSelectionnees() < 1) return false;
  // The window's first row is "none": every selected student loses its guardian.
  const uint32_t responsable = l.DonnerLigneSelectionnee(1) == 1 ? 0 : DonnerNumeroChoisi();
  const TListeNumeros& eleves = EcnEleveEntree().Selection;
  if (!TableEleve().Xi()) return true;
  // The loop moves the table from student to student, as the change applies to the current record.
  // A student who cannot be read is skipped.
  TTableDomaine::TPosition position(TableEleve());
  for (uint32_t i = 1; i <= eleves.nombre; ++i)
    if (LireArticleXi(TableEleve().Xi(), DonnerElementListeNumeros(eleves, i)))
      ModifierResponsableEleve(responsable, true);
  return true;
}

// Does nothing outside this mode. The views come before the list, and either hook may be absent.
void ActualiserVueBrevet(bool Recharger) {
  if (!ModeBrevet) return;
  if (ActualiserVuesBrevet) ActualiserVuesBrevet(VueBrevetCourante, 0);
  if (ActualiserListeElevesSelection) ActualiserListeElevesSelection(Recharger);
}

KORVALE_ATTEINDRE_CROCHETS(EcnEleve_EvenementsEleveEntreDates, EvenementsEleveEntreDates())

}  // namespace korvale
