/*
 * Builds the contents of one student's report card in a class, then answers the questions a
 * display asks about it: texts, row counts, order and masking. `ConstruireContenuReleve` does the
 * gathering: it resets the contents, reads the template options, turns the displayed services into
 * rows of cells, and finishes with `ClasserLignesReleve` and the appreciations. Rows stay in
 * `c.Lignes` in build order and are addressed by that index; `OrdreAffichageReleve` gives the
 * display order separately. The selected period is shared session state, read again when
 * appreciations are loaded or saved, so contents and selection must stay in step.
 */
#include "screens/grades/KorAffReleve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "database/xi/Xi.h"
#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorCategorieService.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorListeNotesMoyenne.h"
#include "domain/grades/KorMoyennes.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "screens/discipline/EcnAbsRetEleve.h"
#include "screens/grades/KorAffichageServices.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

// Date first, then period. Cells made by `CaseMoyenne` share the same default date, so they are
// ordered among themselves by period number.
bool AvantCaseReleve(const TCaseReleve& a, const TCaseReleve& b) {
  return std::tie(a.Date, a.Periode) < std::tie(b.Date, b.Periode);
}

// Returns the pointer by reference so that a caller can set it as well as read it. It is null
// until then, and nothing here frees what it points to.
TContenuReleve*& ReleveCourant() {
  static TContenuReleve* courant = nullptr;
  return courant;
}

void LibererContenuReleve(TContenuReleve& c) { c = TContenuReleve{}; }

// ---------------------------------------------------------------- rules

int32_t CompterColonnesMoyennesReleve(bool anneeEntiere, bool moyennesAnneeEtPeriode, bool moyenneDevoirs,
                                      uint8_t decoupage) {
  // Must agree with the average cells pushed by `ConstruireContenuReleve`: three trimesters and
  // the annual average make 4 columns, two semesters and the annual average make 3. Division 3 has
  // no period columns.
  if (anneeEntiere && moyennesAnneeEtPeriode && decoupage != 3) return decoupage == 1 ? 4 : 3;
  return !anneeEntiere && moyenneDevoirs ? 1 : 0;
}

// The order matters: the index in this list is also the index in `CoefficientsPeriodes` and in the
// list of period averages. Any other division gives an empty list, so loops over it do nothing.
std::vector<uint32_t> PeriodesMoyennesReleve(uint8_t decoupage) {
  if (decoupage == 1) return {1, 2, 3};
  if (decoupage == 2) return {4, 5};
  return {};
}

std::string TexteNoteCaseReleve(const TCaseReleve& c, bool parametrePeriode) {
  const std::string texte = TexteBaseVersEcran(NoteVersChaine(c.Valeur, false, false));
  // Half of a scale of 20 is 10, held in the high byte (0x0A). An optional grade of 8 or of
  // exactly 10 out of 20 gets parentheses, one of 12 does not.
  const TNote moitie = c.Bareme == NOTE_VINGT ? TNote(0x0A00) : DonnerMoitieBareme(c.Bareme);
  // Codes are large unsigned words: never at most half a scale.
  if (c.EstNote && (c.Facultatif || parametrePeriode) && uint16_t(c.Valeur) <= uint16_t(moitie))
    return "(" + texte + ")";
  return texte;
}

// The coefficient shows when it is not one and the scale when it is not twenty; " - " appears when
// both do. An ordinary grade therefore gives an empty text, as does an average cell.
std::string TexteCoefficientCaseReleve(const TCaseReleve& c, bool avecCoefficient) {
  if (!c.EstNote) return {};
  std::string texte;
  if (avecCoefficient && c.Coefficient != NOTE_UN) texte = TexteBaseVersEcran(CoefficientVersChaine(c.Coefficient, false));
  if (c.Bareme != NOTE_VINGT) {
    if (!texte.empty()) texte += " - ";
    texte += "/" + TexteBaseVersEcran(BaremeVersChaine(c.Bareme, true));
  }
  return texte;
}

// The year is cut to two digits: 5 March 2024 gives "05/03/24".
std::string TexteDateCaseReleve(const TCaseReleve& c) {
  if (!c.EstNote || c.Date <= 0) return {};
  const TDateDecodee d = DecoderDate(c.Date);
  char texte[16];
  std::snprintf(texte, sizeof texte, "%02d/%02d/%02d", int(d.Jour), int(d.Mois), int(d.Annee % 100));
  return texte;
}

// Returns indexes into `c.Lignes` and leaves the rows where they are. `!Visible` leads the key
// because false sorts before true, which puts hidden rows at the end.
std::vector<size_t> OrdreAffichageReleve(const TContenuReleve& c) {
  std::vector<size_t> ordre(c.Lignes.size());
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  std::stable_sort(ordre.begin(), ordre.end(), [&c](size_t x, size_t y) {
    const TLigneContenuReleve &a = c.Lignes[x], &b = c.Lignes[y];
    return std::make_tuple(!a.Visible, a.Ordre, a.Groupe, a.RangDansGroupe, a.LigneServicePere, a.LigneService) <
           std::make_tuple(!b.Visible, b.Ordre, b.Groupe, b.RangDansGroupe, b.LigneServicePere, b.LigneService);
  });
  return ordre;
}

// As hidden rows are sorted last, this is also how many leading entries of `OrdreAffichageReleve`
// are to be shown.
int32_t DonnerNombreLignesReleve(const TContenuReleve& c) {
  return int32_t(std::count_if(c.Lignes.begin(), c.Lignes.end(), [](const TLigneContenuReleve& l) { return l.Visible; }));
}

void NumeroterGroupesReleve(TContenuReleve& c) {
  // The runs are those of the order before any renumbering.
  const std::vector<size_t> ordre = OrdreAffichageReleve(c);
  int32_t groupe = 0, rang = 0, groupePrecedent = 0;
  uint32_t perePrecedent = 0;
  bool premier = true;
  for (size_t i : ordre) {
    TLigneContenuReleve& l = c.Lignes[i];
    if (premier || l.Groupe != groupePrecedent) {
      ++groupe;
      rang = 1;
    } else if (l.LigneServicePere != perePrecedent) {
      ++rang;
    }
    premier = false;
    // The old group must be kept before the next lines overwrite it, since the following row is
    // compared with raw values.
    groupePrecedent = l.Groupe;
    perePrecedent = l.LigneServicePere;
    l.Groupe = groupe;
    l.RangDansGroupe = rang;
  }
}

// Counts the visible rows sharing the given row's order and parent line, that row included when it
// is visible. An index out of range gives 0.
int32_t CompterLignesDuServiceReleve(const TContenuReleve& c, size_t ligne) {
  if (ligne >= c.Lignes.size()) return 0;
  const TLigneContenuReleve& r = c.Lignes[ligne];
  return int32_t(std::count_if(c.Lignes.begin(), c.Lignes.end(), [&r](const TLigneContenuReleve& l) {
    return l.Visible && l.Ordre == r.Ordre && l.LigneServicePere == r.LigneServicePere;
  }));
}

// Rows at `rang` itself are counted in both directions. The numbers expected are those written by
// `NumeroterGroupesReleve`.
int32_t CompterLignesDuGroupeReleve(const TContenuReleve& c, int32_t groupe, int32_t rang, bool suivantes) {
  return int32_t(std::count_if(c.Lignes.begin(), c.Lignes.end(), [&](const TLigneContenuReleve& l) {
    return l.Visible && l.Groupe == groupe && (suivantes ? l.RangDansGroupe >= rang : l.RangDansGroupe <= rang);
  }));
}

// `n` counts from 1. An unknown row or line gives an empty text, so a display may ask for more
// lines than there are.
std::string DonnerLigneAppreciationLigneReleve(const TContenuReleve& c, size_t ligne, int32_t n, bool masquee) {
  if (ligne >= c.Lignes.size() || n < 1 || size_t(n) > c.Lignes[ligne].LignesAppreciation.size()) return {};
  const std::string& texte = c.Lignes[ligne].LignesAppreciation[size_t(n - 1)];
  if (!masquee) return texte;
  // One star per character (UTF-8 continuation bytes are not characters).
  size_t caracteres = 0;
  // A continuation byte has 10 as its top two bits; skipping those makes a two-byte accented
  // letter one star. Spaces become stars too.
  for (unsigned char ch : texte)
    if ((ch & 0xC0) != 0x80) ++caracteres;
  return std::string(caracteres, '*');
}

std::string DonnerLigneAppreciationGeneraleReleve(const TContenuReleve& c, int32_t n) {
  if (n < 1 || size_t(n) > c.LignesAppreciationGenerale.size()) return {};
  return c.LignesAppreciationGenerale[size_t(n - 1)];
}

std::string DonnerTexteAbsencesReleve(const TContenuReleve& c) {
  // In the default rounding mode a half goes to the even neighbour: 2.5 gives "2" and 3.5 gives
  // "4".
  return std::to_string(int64_t(std::nearbyint(double(c.NombreDemiJourneesAbsence))));
}

std::string DonnerTexteRetardsReleve(const TContenuReleve& c) { return std::to_string(c.NombreRetards); }

// ---------------------------------------------------------------- builds over the open base

TArticleMaquetteReleve MaquetteReleveDeClasse(uint32_t classe) {
  // Starts from the default template, which is what the caller gets when the table is not there or
  // no template is found.
  TArticleMaquetteReleve m{};
  InitialiserArticleMaquetteReleve(m);
  if (DonnerTableDomaine(".MRQ") == nullptr) return m;
  TTableDomaine::TPosition pm(TableMaquetteReleve()), pc(TableClasse());
  // The standard template is searched for only when the class has none of its own. Whichever
  // search succeeds leaves its record current, and that record is copied before the positions are
  // given back.
  if (ClasseAvecMaquetteReleve(classe) || RechercherMaquetteReleveStandard()) m = MaquetteReleveCourante();
  return m;
}

uint8_t DecoupageReleve(uint32_t classe) {
  const auto& decoupage = CrochetsPeriode().DonnerDecoupageClasse;
  // The mask drops the top bit of the low byte: 130 becomes 2. Without the hook, -1 fails the
  // range test and the base's default division is used, then 1 if that is out of range as well.
  const int32_t d = decoupage ? decoupage(classe) & 0x7F : -1;
  if (d >= 1 && d <= 3) return uint8_t(d);
  const uint8_t defaut = ParametresBase().DecoupageParDefaut;
  return defaut >= 1 && defaut <= 3 ? defaut : 1;
}

namespace {

bool AnneeEntiereSelectionnee() { return DescriptionSelection().Genre <= 1; }

// The main service a sub-service row belongs to on the report card: for a group sub-service in a
// class, its class's equivalent service; otherwise its parent.
uint32_t ServicePrincipalReleve(const TArticleService& a, uint32_t pere) {
  if (a.Classe != 0 && a.Groupe != 0 && a.Lien != 0) {
    const uint32_t lie = DonnerServiceDeNumero(a.Lien);
    // A link that leads to no service falls back to the parent.
    if (lie != 0) return lie;
  }
  return pere;
}

// Adds the cell of the current assignment's grade of the student when it counts for the class.
void AjouterCaseNoteReleve(TLigneContenuReleve& ligne, TContenuReleve& c, const TArticleRelationDevoirService& relation,
                           bool periodesColorees) {
  // Copied because the calls below look up other records; the assignment must be the current one
  // on entry.
  const TArticleDevoir devoir = DevoirCourant();
  TNote valeur = NOTE_AUCUNE;
  if (!DonnerNoteDuDevoirDansClasse(c.Eleve, c.Classe, valeur)) return;
  bool concerne = false;
  // A grade is dropped when the service did not concern the student on the assignment's date. The
  // test works on the current student, hence the lookup around it.
  TableEleve().SurReference(c.Eleve, [&] { return concerne = EstEleveConcerneParService(ligne.Service, c.Classe, devoir.Date), true; });
  if (!concerne) return;
  TCaseReleve cellule;
  // 0 unless the year is shown with its periods; grades of one date are then not split by period.
  cellule.Periode = periodesColorees ? relation.Periode : 0;
  cellule.Date = devoir.Date;
  // An assignment without a scale counts as out of twenty.
  cellule.Bareme = devoir.Bareme != 0 ? TNote(devoir.Bareme) : NOTE_VINGT;
  cellule.Facultatif = devoir.Facultatif != 0;
  cellule.Coefficient = TNote(devoir.Coefficient);
  cellule.EstNote = true;
  cellule.Valeur = valeur;
  ligne.Cases.push_back(cellule);
  // These two flags gather over the rows and are not cleared here; the reset at the start of the
  // build does that.
  if (cellule.Bareme != NOTE_VINGT) c.AvecBaremesDivers = true;
  if (cellule.Coefficient != NOTE_UN) c.AvecCoefficientsDivers = true;
}

// `EstNote` is not set here, unlike in `AjouterCaseNoteReleve`; the text functions rely on it to
// leave out the date, coefficient and parentheses of an average.
TCaseReleve CaseMoyenne(uint32_t periode, TNote valeur) {
  TCaseReleve cellule;
  cellule.Periode = periode;
  cellule.Valeur = valeur;
  return cellule;
}

}  // namespace

// The order of the steps counts: options and division decide the columns, the columns decide the
// cells, and sorting waits until the rows are complete. The positions of the tables guarded on
// entry are restored on return.
void ConstruireContenuReleve(TContenuReleve& c, uint32_t Classe, uint32_t Eleve, const TSourcesReleve& s) {
  LibererContenuReleve(c);
  TTableDomaine::TPosition pClasse(TableClasse()), pEleve(TableEleve()), pService(TableService());
  c.Classe = Classe;
  c.Eleve = Eleve;
  c.Maquette = MaquetteReleveDeClasse(Classe);
  const bool ordreBulletin = c.Option(OptionAppliquerOrdreMatiereBulletin);
  const bool anneeEntiere = AnneeEntiereSelectionnee();
  const uint8_t decoupage = DecoupageReleve(Classe);
  const bool periodesColorees = anneeEntiere && c.Option(OptionAfficheMoyennesAnneeEtPeriode);
  // School life over the class's dates of the selected period.
  if (c.Option(OptionAfficherAbsences) || c.Option(OptionAfficherRetards)) {
    TDateTime debut = 0, fin = 0;
    DonnerDatesPeriodePourClasse(Classe, DescriptionSelection(), debut, fin);
    // With either date missing, both counts stay at their reset value.
    if (debut > 0 && fin > 0)
      TableEleve().SurReference(Eleve, [&] {
        c.NombreDemiJourneesAbsence = CalculerAbsencesPeriode(false, debut, fin);
        // A negative count is brought to 0 before the conversion to unsigned, which would make it
        // huge.
        c.NombreRetards = uint32_t(std::max(CompterRetardsPeriode(debut, fin), 0));
        return true;
      });
  }
  c.NombreColonnesMoyennes = CompterColonnesMoyennesReleve(anneeEntiere, c.Option(OptionAfficheMoyennesAnneeEtPeriode),
                                                          c.Option(OptionAfficherMoyenneDevoirs), decoupage);
  c.AvecMoyennesExtremes = c.Option(OptionAfficheMoyennesInfEtSup) && !anneeEntiere;
  c.LettrePeriode = decoupage == 2 ? "S" : "T";
  // Period coefficients of the class.
  const std::vector<uint32_t> periodes = PeriodesMoyennesReleve(decoupage);
  // At most three periods are written; with two semesters the third entry keeps its reset value,
  // which is why the comparison below looks at it only when there is a third period.
  for (size_t i = 0; i < periodes.size(); ++i) c.CoefficientsPeriodes[i] = TNote(DonnerValeurPeriodeDeClasse(Classe, periodes[i]));
  c.CoefficientsDivers = c.CoefficientsPeriodes[0] != c.CoefficientsPeriodes[1] ||
                         (periodes.size() > 2 && c.CoefficientsPeriodes[0] != c.CoefficientsPeriodes[2]);
  const uint32_t professeur = DonnerProfesseurConnecte();
  // Masking concerns a connected teacher who is not a main teacher of the class; with nobody
  // connected as a teacher the number is 0 and nothing is masked.
  c.MasquerAppreciationsAutres = professeur != 0 && !EstProfesseurPrincipalDeClasse(professeur, Classe) &&
                                 ProfesseurSansDroitAppreciationsClasse(professeur, false) == 0;

  RemplirServicesOrdonnes(GENRE_AFFICHAGE_ELEVES, {Eleve}, true, Classe);
  // A copy, so the two passes walk a stable list whatever the calls in between do to the shared
  // display.
  const std::vector<TLigneAffichageServices> affichage = AffichageServices()->Lignes;
  // First pass: the grade columns.
  for (const TLigneAffichageServices& l : affichage) {
    if (l.Genre == 0 && l.SousServices > 0) {
      // The opposite of the test for `garde` in the second pass: a parent row dropped there must
      // not widen the grade columns here.
      if (!ordreBulletin || DonnerReglage11Service(l.Service) != 0) {
        c.AvecSousServices = true;
        continue;
      }
    } else if (!ordreBulletin && !EstServiceVisibleReleve(l.Genre == 0 ? l.Service : l.ServicePere)) {
      continue;
    }
    // The widest row sets the number of columns. Both maxima also serve `MessageReleveSansNote`.
    c.NombreNotes = std::max(c.NombreNotes, l.Notes);
    c.NombreDevoirs = std::max(c.NombreDevoirs, l.Devoirs);
  }
  // Second pass: the rows kept, with their cells.
  uint32_t numero = 0, numeroPere = 0;
  std::vector<uint32_t> peresDifferents;
  for (const TLigneAffichageServices& l : affichage) {
    // Numbered before any row is dropped, so `LigneService` and `LigneServicePere` are places in
    // the displayed list, from 1 and possibly with gaps. A sub-service keeps its parent's number
    // even when the parent row itself is not kept.
    ++numero;
    const TArticleService a = CopieArticle<TArticleService>(TableService(), l.Service);
    if (l.Genre == 0) numeroPere = numero;
    bool garde = true;
    if (l.Genre == 0 && l.SousServices > 0) {
      // A service with sub-services normally gives way to them. In report-card order with setting
      // 11 at 0 it is kept instead.
      garde = ordreBulletin && DonnerReglage11Service(l.Service) == 0;
    } else if (l.Genre != 0 && ordreBulletin) {
      const uint32_t principal = ServicePrincipalReleve(a, l.ServicePere);
      // The counterpart for sub-services: when setting 11 of the main service is 0, only those
      // with a non-zero `ServiceMatiere` remain.
      garde = DonnerReglage11Service(principal) != 0 || a.ServiceMatiere != 0;
    }
    if (!garde) continue;
    TLigneContenuReleve ligne;
    ligne.LigneServicePere = numeroPere;
    ligne.LigneService = numero;
    ligne.Service = l.Service;
    ligne.ServiceReference = l.Genre == 0 ? l.Service : l.ServicePere;
    ligne.SousService = l.Genre != 0;
    TOptionsDevoirsDuService options;
    options.AvecSousServices = l.Genre == 0 && l.SousServices == 0;
    ParcourirRelationsDevoirsDuService(l.Service, options, [&](const TArticleRelationDevoirService& relation) {
      // A relation may name an assignment that no longer exists; it gives no cell.
      if (TableDevoir().Existe(relation.Devoir))
        TableDevoir().SurReference(relation.Devoir, [&] { return AjouterCaseNoteReleve(ligne, c, relation, periodesColorees), true; });
      return false;
    });
    const bool sousServices = l.Genre == 0;
    TableEleve().SurReference(Eleve, [&] {
      if (c.Option(OptionAfficherMoyenneDevoirs) && !anneeEntiere)
        ligne.Cases.push_back(CaseMoyenne(PeriodeSelectionnee(),
                                          CalculerMoyennesEleveService(l.Service, 0, Classe, sousServices, false).Ponderee));
      if (periodesColorees && decoupage != 3) {
        TListeNotesMoyenne liste;
        // The annual calculation also fills `liste`, from which the period averages are read by
        // position.
        const TNote annuelle = CalculerMoyennesAnnuellesEleveService(l.Service, 0, Classe, &liste).Ponderee;
        for (size_t i = 0; i < periodes.size(); ++i)
          ligne.Cases.push_back(CaseMoyenne(periodes[i], i < liste.entrees.size() ? liste.entrees[i].note : NOTE_AUCUNE));
        ligne.Cases.push_back(CaseMoyenne(0, annuelle));
      }
      return true;
    });
    if (c.AvecMoyennesExtremes)
      TableClasse().SurReference(Classe, [&] {
        // The extremes are asked for with the service alone, so the class has to be current.
        const TExtremesMoyennes e = DonnerExtremesMoyennesService(l.Service);
        ligne.Cases.push_back(CaseMoyenne(PERIODE_MOYENNE_INF_RELEVE, e.Minimum.Ponderee));
        ligne.Cases.push_back(CaseMoyenne(PERIODE_MOYENNE_SUP_RELEVE, e.Maximum.Ponderee));
        return true;
      });
    // Average cells end up by period number whatever the order they were added in: the annual one,
    // with period 0, comes before those of periods 1 to 3. Being stable, the sort keeps the walk
    // order of grades with equal date and period.
    std::stable_sort(ligne.Cases.begin(), ligne.Cases.end(), AvantCaseReleve);
    const uint32_t reference = ligne.ServiceReference;
    ligne.ProfesseurDifferent = l.Genre != 0 && a.Professeur != CopieArticle<TArticleService>(TableService(), reference).Professeur;
    if (ligne.ProfesseurDifferent) peresDifferents.push_back(numeroPere);
    // A connected teacher enters the appreciations of the services he teaches; the administration
    // enters every one.
    ligne.Saisissable = professeur == 0 || PeutSaisirAppreciationService(l.Service, professeur);
    // The row is moved into the list first because the appreciation loader finds it by index.
    // `ligne` must not be read after this, hence the earlier copy in `reference`.
    c.Lignes.push_back(std::move(ligne));
    if (c.Option(OptionAfficherAppreciations))
      ChargerAppreciationLigneReleve(c, c.Lignes.size() - 1,
                                     c.Option(OptionAfficherAppreciationParSousService) ? l.Service : reference, s);
  }
  // Done once the rows are complete: a sibling added before the differing teacher was met must be
  // marked too, so that the rows of one parent agree.
  for (TLigneContenuReleve& l : c.Lignes)
    if (std::find(peresDifferents.begin(), peresDifferents.end(), l.LigneServicePere) != peresDifferents.end())
      l.ProfesseurDifferent = true;
  ClasserLignesReleve(c);
  if (s.AvecAppreciationGenerale) ChargerAppreciationGeneraleReleve(c, s);
}

// Order, group and visibility are read afresh from the services, so this can be called again on
// built contents after the order has changed, without reloading grades.
void ClasserLignesReleve(TContenuReleve& c) {
  const bool ordreBulletin = c.Option(OptionAppliquerOrdreMatiereBulletin);
  TTableDomaine::TPosition ps(TableService());
  for (TLigneContenuReleve& l : c.Lignes) {
    l.Groupe = l.RangDansGroupe = 0;
    l.PositionGroupe = 0;
    if (ordreBulletin) {
      // The service that carries the report-card order: the main service itself (or its parent).
      const TArticleService a = CopieArticle<TArticleService>(TableService(), l.ServiceReference);
      l.Groupe = int32_t(a.Valeur1);
      l.RangDansGroupe = int32_t(a.Valeur2);
      // 0 when the service has no group, or the table or its index is not available.
      l.PositionGroupe = a.SRM != 0 && DonnerTableDomaine(".SRM") != nullptr && DonnerTableDomaine(".SRM")->Xi() != nullptr ? DonnerPositionArticleXi(DonnerTableDomaine(".SRM")->Xi(), a.SRM, 2) : 0;
      // The same order for every row leaves the sorting to group and rank, and no row is hidden in
      // this mode.
      l.Ordre = 0;
      l.Visible = true;
    } else {
      // A sub-service row follows its main service, whose order and visibility the editor keeps.
      l.Ordre = DonnerOrdreReleveService(l.ServiceReference);
      l.Visible = EstServiceVisibleReleve(l.ServiceReference);
    }
  }
  // Comes after the loop because the numbering sorts on the values of all the rows.
  if (ordreBulletin) NumeroterGroupesReleve(c);
}

namespace {
// The text is converted before it is cut, so the widths measured are those of what is displayed.
// Without a measurer the whole text makes a single line.
std::vector<std::string> CouperAppreciationReleve(const std::string& texte, IMesureTexteBulletin* mesure, int32_t largeur) {
  const std::string ecran = TexteBaseVersEcran(texte);
  if (mesure == nullptr) return {ecran};
  std::vector<std::string> lignes = mesure->Couper(ecran, largeur);
  return lignes;
}
}  // namespace

void ChargerAppreciationLigneReleve(TContenuReleve& c, size_t ligne, uint32_t service, const TSourcesReleve& s) {
  if (ligne >= c.Lignes.size()) return;
  std::vector<std::string>& lignes = c.Lignes[ligne].LignesAppreciation;
  // Cleared before the early returns, so a reload leaves no old text when the appreciation is
  // gone.
  lignes.clear();
  if (DonnerTableDomaine(".APS") == nullptr) return;
  TTableDomaine::TPosition garde(TableAppreciation());
  // A successful search leaves the appreciation current, which is what the next line reads.
  if (RechercherAppreciationService(service, c.Eleve, 0, PeriodeSelectionnee(), c.Classe))
    lignes = CouperAppreciationReleve(AppreciationCourante().Texte.Lire(), s.Mesure, s.LargeurAppreciation);
}

void ChargerAppreciationGeneraleReleve(TContenuReleve& c, const TSourcesReleve& s) {
  c.LignesAppreciationGenerale.clear();
  if (DonnerTableDomaine(".APS") == nullptr) return;
  TTableDomaine::TPosition garde(TableAppreciation());
  // Same course as for a row, but searched by student, class and period without a service, and cut
  // to its own width.
  if (RechercherAppreciationGenerale(c.Eleve, 0, c.Classe, PeriodeSelectionnee()))
    c.LignesAppreciationGenerale = CouperAppreciationReleve(AppreciationCourante().Texte.Lire(), s.Mesure, s.LargeurAppreciationGenerale);
}

// A text of blanks, tabs and line breaks counts as empty: it deletes an existing appreciation and
// creates none.
TActionAppreciationReleve DeciderActionAppreciationReleve(bool existe, const std::string& texte) {
  const bool vide = texte.find_first_not_of(" \r\n\t") == std::string::npos;
  if (vide) return existe ? TActionAppreciationReleve::Supprimer : TActionAppreciationReleve::Rien;
  return existe ? TActionAppreciationReleve::Modifier : TActionAppreciationReleve::Creer;
}

bool EnregistrerAppreciationReleve(uint32_t eleve, uint32_t classe, uint32_t service, const std::string& texte) {
  if (DonnerTableDomaine(".APS") == nullptr) return false;
  TTableDomaine::TPosition garde(TableAppreciation());
  const uint32_t periode = PeriodeSelectionnee();
  // Service 0 stands for the general appreciation. When found, the record stays current, and the
  // change or deletion below applies to it.
  const bool existe = service != 0 ? RechercherAppreciationService(service, eleve, 0, periode, classe)
                                   : RechercherAppreciationGenerale(eleve, 0, classe, periode);
  switch (DeciderActionAppreciationReleve(existe, texte)) {
    // Nothing to write is a success, not a failure.
    case TActionAppreciationReleve::Rien: return true;
    // Texts are cut to their first 255 bytes, here and on creation.
    case TActionAppreciationReleve::Modifier: return ModifierTexteAppreciation(texte.substr(0, 255));
    case TActionAppreciationReleve::Supprimer:
      SupprimerAppreciation();  // a walk step: always false
      return true;
    case TActionAppreciationReleve::Creer: return CreerAppreciation(eleve, classe, service, texte.substr(0, 255), periode, 0);
  }
  return false;
}

bool EstAppreciationReleveCloturee(uint32_t classe, uint32_t service) {
  const uint32_t periode = PeriodeSelectionnee();
  // An appreciation tied to a service follows that service's closure, the general one (service 0)
  // the closure of the class.
  if (service != 0) return EstClotureAppreciationsPourService(periode, service);
  return DonnerClotureAppreciationsPeriodeDeClasse(periode, classe) != 0;
}

std::string MessageReleveSansNote(const TContenuReleve& c) {
  if (c.NombreNotes >= 1) return {};
  // The literal is split because "f" is a hexadecimal digit and would otherwise be read as part of
  // the \xE9 escape.
  return c.NombreDevoirs < 1 ? TexteCleVersEcran("KorAffReleveAucunDevoirDefini", "Aucun devoir d\xE9" "fini")
                             : TexteCleVersEcran("KorAffReleveAucuneNoteSaisie", "Aucune note saisie");
}

std::string DonnerLibelleMatiereLigneReleve(const TContenuReleve& c, size_t ligne, bool AvecLibelleLong) {
  if (ligne >= c.Lignes.size()) return {};
  TTableDomaine::TPosition ps(TableService()), pm(TableMatiere());
  const uint32_t matiere = CopieArticle<TArticleService>(TableService(), c.Lignes[ligne].ServiceReference).Matiere;
  if (matiere == 0 || !TableMatiere().Existe(matiere)) return {};
  const TArticleMatiere m = CopieArticle<TArticleMatiere>(TableMatiere(), matiere);
  const std::string libelleLong = m.LibelleLong.Lire();
  // A long label made of spaces counts as missing, and the short one is used in its place.
  const bool longVide = libelleLong.find_first_not_of(' ') == std::string::npos;
  return TexteBaseVersEcran(AvecLibelleLong && !longVide ? libelleLong : m.Libelle.Lire());
}

std::string DonnerProfesseurLigneReleve(const TContenuReleve& c, size_t ligne) {
  if (ligne >= c.Lignes.size()) return {};
  TTableDomaine::TPosition ps(TableService());
  // Read from the main service, so a sub-service row gives its parent's teacher here;
  // `DonnerProfesseurSousServiceLigneReleve` gives its own.
  const uint32_t professeur = CopieArticle<TArticleService>(TableService(), c.Lignes[ligne].ServiceReference).Professeur;
  return professeur == 0 ? std::string() : TexteBaseVersEcran(DonnerCiviliteNomProfesseurDeReference(professeur, true, false));
}

std::vector<uint32_t> DonnerCoEnseignantsLigneReleve(const TContenuReleve& c, size_t ligne) {
  if (ligne >= c.Lignes.size()) return {};
  const uint32_t service = c.Lignes[ligne].ServiceReference;
  TTableDomaine::TPosition ps(TableService());
  if (service == 0 || !TableService().Existe(service) || !EstServiceCoEnseigne(service)) return {};
  // The service's own teacher is left out of the list, as `DonnerProfesseurLigneReleve` already
  // gives him.
  const uint32_t principal = CopieArticle<TArticleService>(TableService(), service).Professeur;
  std::vector<uint32_t> autres;
  for (uint32_t p : DonnerProfesseursService(service, false))
    if (p != principal) autres.push_back(p);
  return autres;
}

std::string DonnerLibelleSousServiceLigneReleve(const TContenuReleve& c, size_t ligne) {
  if (ligne >= c.Lignes.size() || !c.Lignes[ligne].SousService) return {};
  TTableDomaine::TPosition ps(TableService()), psm(TableSousMatiere());
  // For a sub-service this field is looked up as a sub-subject; when there is no such record, the
  // short label of the main service's subject is returned.
  const uint32_t sousMatiere = CopieArticle<TArticleService>(TableService(), c.Lignes[ligne].Service).Matiere;
  if (sousMatiere == 0 || !TableSousMatiere().Existe(sousMatiere)) return DonnerLibelleMatiereLigneReleve(c, ligne, false);
  const std::string nom = TexteBaseVersEcran(CopieArticle<TArticleSousMatiere>(TableSousMatiere(), sousMatiere).Nom.Lire());
  // A sub-subject named like the subject gives an empty text, which avoids showing the same name
  // twice.
  return nom == DonnerLibelleMatiereLigneReleve(c, ligne, false) ? std::string() : nom;
}

std::string DonnerProfesseurSousServiceLigneReleve(const TContenuReleve& c, size_t ligne) {
  // The flag covers the rows of a parent as a whole, so a sub-service taught by the main teacher
  // is named as well once a sibling has another teacher.
  if (ligne >= c.Lignes.size() || !c.Lignes[ligne].ProfesseurDifferent) return {};
  TTableDomaine::TPosition ps(TableService());
  const uint32_t professeur = CopieArticle<TArticleService>(TableService(), c.Lignes[ligne].Service).Professeur;
  return professeur == 0 ? std::string() : TexteBaseVersEcran(DonnerCiviliteNomProfesseurDeReference(professeur, true, false));
}

std::string DonnerLibelleGroupeReleve(const TContenuReleve& c, size_t ligne) {
  if (ligne >= c.Lignes.size() || DonnerTableDomaine(".SRM") == nullptr) return {};
  TTableDomaine::TPosition ps(TableService()), pg(TableCategorieService());
  // The group is that of the main service, so its sub-services fall under the same label.
  const uint32_t groupe = CopieArticle<TArticleService>(TableService(), c.Lignes[ligne].ServiceReference).SRM;
  if (groupe == 0 || !TableCategorieService().Existe(groupe)) return {};
  return TexteBaseVersEcran(CopieArticle<TArticleCategorieService>(TableCategorieService(), groupe).Libelle.Lire());
}

bool EstAppreciationMasqueeReleve(const TContenuReleve& c, size_t ligne) {
  if (!c.MasquerAppreciationsAutres || ligne >= c.Lignes.size()) return false;
  const uint32_t professeur = DonnerProfesseurConnecte();
  TTableDomaine::TPosition ps(TableService());
  // Compares with the teacher of the row's own service, not of its parent: a teacher in charge of
  // one sub-service can read that row while its siblings are masked.
  return professeur != 0 && CopieArticle<TArticleService>(TableService(), c.Lignes[ligne].Service).Professeur != professeur;
}

}  // namespace korvale
