/*
 * Builds, sorts, draws and edits the list of services shown for chosen subjects, teachers,
 * classes, groups or students. RemplirListeServices walks the services of the selection;
 * TRemplissageServices turns them into rows, drops those the kind hides and marks the principal
 * ones; CalculerClesTriListeServices then sets the sort keys and sorts again. Filling, sorting and
 * row access work on the context that ContexteListeServices points to, which has to be set first,
 * while the selection functions use ListeServicesParDefaut. The dialogues at the end change the
 * service table's current record, so that table must be positioned before they are called.
 */
#include "screens/grades/KorAffService.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <memory>

#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorNote.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorJeuCoefficient.h"
#include "domain/grades/KorRelationEleveJeuCoefficient.h"
#include "domain/grades/KorRelationNiveauPeriode.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorClasseParcours.h"
#include "domain/structure/KorEleve.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/LumSortedStringList.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/reference/KorServiceOperations.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/OngletsAffichage.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/messages/VclDialogue.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {

// NomColonneService reads this by the enumerator's value and AnalyserColonneTriService turns a
// found place back into that value, so the order must follow TColonneService.
constexpr std::array<std::string_view, NombreColonnesService> NomsColonnesService = {
    "ColServiceBidon",          "ColServiceMatiere",
    "ColServiceSousMatiere",    "ColServiceEleve",
    "ColServiceGroupe",         "ColServiceProfesseur",
    "ColServiceFacultatif",     "ColServiceCoefficientMatiere",
    "ColServiceNombreDevoirs",  "ColServiceVolumeHoraire",
    "ColServiceCoefficientGeneral", "ColServicePeriodesActives",
    "ColServiceJeuCoefficient",
};

constexpr std::size_t LONGUEUR_NOM_COLONNE = 30;

template <typename T>
int Comparer(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

bool Contient(std::string_view texte, std::string_view motif) { return texte.find(motif) != std::string_view::npos; }

// The first pattern contained in the text gives its code; none, `defaut`.
int64_t CodeMotifs(std::string_view texte, std::initializer_list<std::string_view> motifs, int64_t defaut) {
  // Codes count from 1 in list order, so a longer pattern must stand before a shorter one it
  // contains: were "T1" listed before "T1,2", the text "T1,2  AC" would get the code of "T1".
  int64_t code = 1;
  for (std::string_view m : motifs) {
    if (Contient(texte, m)) return code;
    ++code;
  }
  return defaut;
}

}  // namespace

// The first difference decides, in this order: first key, first text, second key, second text,
// then the ranks below. Ajouter also reads 0 as "already listed", so a field that is not compared,
// such as Service, does not tell two rows apart. While the list is being filled the keys are not
// set yet and the ranks alone give the order.
int ComparerLignesService(const TLigneService& a, const TLigneService& b) {
  if (int c = Comparer(a.CleTri1, b.CleTri1)) return c;
  if (int c = ComparerTextesSansCasse(a.TexteTri1, b.TexteTri1)) return c < 0 ? -1 : 1;
  if (int c = Comparer(a.CleTri2, b.CleTri2)) return c;
  if (int c = ComparerTextesSansCasse(a.TexteTri2, b.TexteTri2)) return c < 0 ? -1 : 1;
  // The reference service's ranks come before the row's own, so a sub-service stands with the
  // service it refers to. The Rang fields are places in name order, hence comparing two numbers
  // compares two names.
  const uint32_t rangs[][2] = {
      {a.RangMatiereReference, b.RangMatiereReference},
      {a.RangGroupeReference, b.RangGroupeReference},
      {a.RangClasseReference, b.RangClasseReference},
      {a.RangProfesseurReference, b.RangProfesseurReference},
      {b.Principale, a.Principale},  // principal rows first
      {a.ServiceReference, b.ServiceReference},
      {a.RangMatiere, b.RangMatiere},
      {a.RangClasse, b.RangClasse},
      {a.RangGroupe, b.RangGroupe},
      {a.RangProfesseur, b.RangProfesseur},
      {a.RangSousMatiere, b.RangSousMatiere},
  };
  for (const auto& r : rangs) {
    if (int c = Comparer(r[0], r[1])) return c;
  }
  return 0;
}

std::string_view NomColonneService(TColonneService colonne) {
  if (colonne < 0 || colonne >= NombreColonnesService) return {};
  return NomsColonnesService[static_cast<std::size_t>(colonne)];
}

// Reads the two forms of a sort column's name. One beginning with "Col" is looked up in the table
// and, when unknown, leaves the default result. Otherwise the first character is skipped and the
// rest must be a whole number from 0 up: an initial followed by 12 gives Periode true and Numero
// 12, while 12x leaves the default.
TColonneTriService AnalyserColonneTriService(std::string_view nom) {
  TColonneTriService resultat;
  if (nom.substr(0, 3) == "Col") {
    const auto it = std::find(NomsColonnesService.begin(), NomsColonnesService.end(), nom);
    if (it != NomsColonnesService.end()) resultat.Numero = static_cast<int32_t>(it - NomsColonnesService.begin());
    return resultat;
  }
  if (nom.size() < 2) return resultat;
  int32_t periode = 0;
  const char* fin = nom.data() + nom.size();
  const auto [p, erreur] = std::from_chars(nom.data() + 1, fin, periode);
  if (erreur == std::errc() && p == fin && periode >= 0) {
    resultat.Periode = true;
    resultat.Numero = periode;
  }
  return resultat;
}

void NormaliserColonnesTriService(std::string& colonne1, std::string& colonne2) {
  // Both names are cut first; then a single empty one is enough to replace the pair by subject and
  // class.
  if (colonne1.size() > LONGUEUR_NOM_COLONNE) colonne1.resize(LONGUEUR_NOM_COLONNE);
  if (colonne2.size() > LONGUEUR_NOM_COLONNE) colonne2.resize(LONGUEUR_NOM_COLONNE);
  if (colonne1.empty() || colonne2.empty()) {
    colonne1 = NomColonneService(ColServiceMatiere);
    colonne2 = NomColonneService(ColServiceEleve);
  }
}

// Turns "largest first" into an ascending key: 200 gives the maximum less 200 and sorts before
// 100, which gives the maximum less 100. The 64-bit subtraction is clamped, so -1, which would
// pass the maximum by one, lands on it and sorts last.
int32_t CleMaxMoins(int64_t valeur) {
  const int64_t cle = int64_t{MAX_CLE_SERVICE} - valeur;
  return static_cast<int32_t>(std::clamp<int64_t>(cle, MIN_CLE_SERVICE, MAX_CLE_SERVICE));
}

// The period's count weighs 1000 times the total, which then settles ties: 3 in the period and 5
// in all make 3005, ahead of 2 and 40 with 2040. This holds while totals stay below 1000.
int32_t CleNombreDevoirs(uint32_t devoirsPeriode, uint32_t devoirsTotal) {
  return CleMaxMoins(int64_t{devoirsPeriode} * 1000 + int64_t{devoirsTotal});
}

// Trimesters 1 and 3, semester 2 and the year give "T1,3  S2  AC"; an inactive period is left out
// of the text. The search for "T" or "S" reads the whole text written so far, so trimesters, then
// semesters, have to come before the free labels, which may contain these letters.
std::string TextePeriodesActives(const std::vector<TPeriodeService>& periodes, const std::string& toutes,
                                 const std::string& aucune) {
  std::string texte;
  bool toutesActives = true;
  // A new part of the text: two blanks before it unless the text is empty.
  auto ajouterPartie = [&texte](const std::string& partie) {
    if (!texte.empty()) texte += "  ";
    texte += partie;
  };
  for (const TPeriodeService& p : periodes) {
    if (!p.Active) {
      toutesActives = false;
      continue;
    }
    const std::string place = std::to_string(p.Place);
    switch (p.Genre) {
      case TPeriodeService::Trimestre:
        // Trimesters come first in the text, so "T" is never preceded by blanks.
        texte += Contient(texte, "T") ? "," + place : "T" + place;
        break;
      case TPeriodeService::Semestre:
        if (Contient(texte, "S")) {
          texte += "," + place;
        } else {
          ajouterPartie("S" + place);
        }
        break;
      case TPeriodeService::Annee:
        ajouterPartie("AC");
        break;
      case TPeriodeService::Autre:
        ajouterPartie(p.Libelle);
        break;
    }
  }
  // Tested before the empty text: an empty list has no inactive period and gives `toutes`, while a
  // list of inactive periods gives `aucune`.
  if (toutesActives) return toutes;
  if (texte.empty()) return aucune;
  return texte;
}

// Sort key of a text written by TextePeriodesActives with the same `toutes` and `aucune`, which
// take the two ends of the range. In between, trimesters weigh most, then semesters, the year and
// the additional labels; the lowest score comes first.
int32_t ScorePeriodesActives(std::string_view texte, std::string_view toutes, std::string_view aucune,
                             const std::vector<std::string>& libellesAdditionnels) {
  if (texte == toutes) return MIN_CLE_SERVICE;
  if (texte == aucune) return MAX_CLE_SERVICE;
  const int64_t t = CodeMotifs(texte, {"T1,2,3", "T1,2", "T1,3", "T1", "T2,3", "T2", "T"}, 8);
  const int64_t s = CodeMotifs(texte, {"S1,2", "S1", "S"}, 4);
  const int64_t a = Contient(texte, "AC") ? 1 : 2;
  const int64_t e = static_cast<int64_t>(libellesAdditionnels.size());
  int64_t score = 0;
  if (e <= 0) {
    // The three codes act as digits of one number, from 0 (1, 1, 1) to 63 (8, 4, 2). "T1,2  AC"
    // has t = 2, s = 4, a = 1, so 16 + 6 + 1 - 9 = 14, ahead of "T1" with 4, 4, 2 and 31.
    score = 8 * t + 2 * (s - 1) + a - 9;
  } else {
    // The same digits, spread by a factor 2e to leave room for the labels. An absent label k adds
    // e - k, so the earlier ones cost more: with e = 2, lacking the first adds 1, lacking the
    // second 0.
    score = 2 * e * (8 * t - 8) + 4 * e * (s - 1) + 2 * e * (a - 1);
    for (int64_t k = 1; k <= e; ++k) {
      if (!Contient(texte, libellesAdditionnels[static_cast<std::size_t>(k - 1)])) score += e - k;
    }
  }
  // Shifted to the bottom of the 32-bit range, kept strictly between "all" and "none".
  const int64_t cle = score - int64_t{1} * 2147483648;
  return static_cast<int32_t>(std::clamp<int64_t>(cle, int64_t{MIN_CLE_SERVICE} + 1, int64_t{MAX_CLE_SERVICE} - 1));
}

// When one name is empty the other stands alone, without separator. Class 3A and group G1 give "3A
// > G1", or "G1 < 3A" with `groupeDAbord`.
std::string TexteClasseGroupe(const std::string& classe, const std::string& groupe, bool groupeDAbord) {
  if (classe.empty() || groupe.empty()) return classe + groupe;
  return groupeDAbord ? groupe + " < " + classe : classe + " > " + groupe;
}

std::string TexteMatiereLigne(const TLigneService& ligne, const std::string& sousMatiere,
                              const std::string& libelleMatiere, bool avecMatiere) {
  if (ligne.RangSousMatiere == 0) return libelleMatiere;
  // The subject is added in brackets on request, and also when the label's subject is not the
  // row's own, which the sub-subject's name alone would not show.
  if (avecMatiere || ligne.RangMatiereLibelle != ligne.RangMatiere) return sousMatiere + " (" + libelleMatiere + ")";
  return sousMatiere;
}

std::string TexteCoefficientLigne(const TLigneService& ligne) {
  // No text when the coefficient cannot be entered or the row has no class. Differing values are
  // caught next, before the conversion, because they are stored as -1.
  if (!ligne.CoefficientGeneralModifiable || ligne.NombreClasses == 0) return {};
  if (ligne.CoefficientGeneralDivers) return "#";
  return CoefficientVersChaine(static_cast<TNote>(ligne.CoefficientGeneral), false);
}

namespace {

// The 1-based place of a record in the name order (key 2, or `cle`) of its table; 0 for none.
uint32_t RangService(const TTableDomaine& table, uint32_t numero, int32_t cle = 2) {
  // The existence test makes a reference to a deleted record rank 0, like no reference. Rows keep
  // these ranks instead of names; NumeroDeRangService leads back to the record as long as the
  // table's order has not changed.
  if (numero == 0 || table.Xi() == nullptr || !table.Existe(numero)) return 0;
  return DonnerPositionArticleXi(table.Xi(), numero, cle);
}

// The period test of a row's class and group for `periode`.
int32_t EtatPeriodeRangs(uint32_t rangClasse, uint32_t rangGroupe, uint32_t periode) {
  // Without the level-period table the answer is 0, which the callers here read as a period that
  // applies.
  if (TableRelationNiveauPeriode().Xi() == nullptr) return 0;
  return EtatRelationPeriodePourRessource(periode, rangClasse, rangGroupe);
}

// The service whose period settings stand for `service`.
uint32_t ServiceDesPeriodes(uint32_t service, bool duPere) {
  TArticleService a;
  // A class part (class and group both set) is the one case replaced by its parent; without a
  // parent it keeps its own settings.
  if (duPere && LireService(service, a) && a.Classe != 0 && a.Groupe != 0) {
    if (const uint32_t pere = DonnerServicePere(service)) return pere;
  }
  return service;
}

}  // namespace

std::string TextePeriodesActivesService(uint32_t service, bool duPere) {
  std::vector<TPeriodeService> periodes;
  // The periods walked are those of `lu`, possibly the parent service, while the class and group
  // used to test the additional ones are those of `service` itself.
  const uint32_t lu = ServiceDesPeriodes(service, duPere);
  TArticleService a;
  if (!LireService(service, a)) a = {};
  const uint32_t rangClasse = RangService(TableClasse(), a.Classe), rangGroupe = RangService(TableGroupe(), a.Groupe);
  if (TableRelationPeriodeService().Xi() != nullptr && TablePeriode().Xi() != nullptr) {
    TTableDomaine::TPosition position(TablePeriode());
    ParcourirPeriodesDeService(lu, [&] {
      const uint32_t periode = RelationPeriodeServiceCourante().Periode;
      // A period of the service's division; an additional period related to its level.
      if (periode == 0) return false;
      const bool concerne = DonnerGenrePeriode(periode) != 0
                                ? EstPeriodeCompatibleAvecService(lu, periode)
                                : EtatPeriodeRangs(rangClasse, rangGroupe, periode) == 0;
      if (!concerne) return false;
      TPeriodeService p;
      switch (DonnerGenrePeriode(periode)) {
        case 1: p.Genre = TPeriodeService::Trimestre; break;
        case 2: p.Genre = TPeriodeService::Semestre; break;
        case 3: p.Genre = TPeriodeService::Annee; break;
        default: p.Genre = TPeriodeService::Autre; break;
      }
      p.Place = DonnerRangPeriode(periode);
      p.Libelle = TexteBaseVersEcran(DonnerLibellePeriode(periode));
      p.Active = RelationPeriodeServiceCourante().Note != 0;
      periodes.push_back(p);
      return false;
    });
  }
  return TextePeriodesActives(periodes, TexteCleVersEcran("EcnAffServiceToutes", "Toutes"),
                              TexteCleVersEcran("EcnAffServiceAucune", "Aucune"));
}

// The score searches the additional labels and the words for all and none in the text, so they are
// converted and translated here exactly as in TextePeriodesActivesService; the two functions have
// to change together.
int32_t ScorePeriodesActivesService(uint32_t service, bool duPere) {
  std::vector<std::string> additionnelles;
  if (TablePeriode().Xi() != nullptr) {
    TTableDomaine::TPosition position(TablePeriode());
    ParcourirPeriodes([&additionnelles] {
      if (PeriodeCourante().Libre != 0)
        additionnelles.push_back(TexteBaseVersEcran(DonnerLibellePeriode(TablePeriode().NumeroCourant())));
      return false;
    });
  }
  return ScorePeriodesActives(TextePeriodesActivesService(service, duPere), TexteCleVersEcran("EcnAffServiceToutes", "Toutes"),
                              TexteCleVersEcran("EcnAffServiceAucune", "Aucune"), additionnelles);
}

// Null until it is set, and while it is null the filling, sorting and row functions do nothing or
// find nothing. The selection functions use the default list below whatever this points to.
TContexteListeServices* ContexteListeServices = nullptr;
TContexteListeServices ListeServicesParDefaut;

namespace {

// The division kind of a class (none without the classes' hook).
void AjouterDecoupageClasse(uint32_t classe, std::set<int32_t>& decoupages) {
  const auto& decoupage = CrochetsPeriode().DonnerDecoupageClasse;
  if (classe != 0 && decoupage) decoupages.insert(decoupage(classe));
}

// Merges `valeur` (negative: none) into `fusion`: the first value taken, another one gives -1
// and sets `divers`.
void FusionnerCoefficient(int32_t& fusion, int32_t valeur, bool& divers) {
  // `fusion` must start at -2, the mark for nothing merged yet. Values 100, 100, 200 take it to
  // 100, 100, then -1, where it stays, since no value from 0 up equals -1. A `valeur` of -1
  // already stands for differing values and has that effect at once; -2 is skipped.
  if (valeur == -1) {
    fusion = -1;
    divers = true;
    return;
  }
  if (valeur < 0) return;
  if (fusion == -2) {
    fusion = valeur;
  } else if (fusion != valeur) {
    fusion = -1;
    divers = true;
  }
}

// The general coefficient of a service for a period, as the row stores it.
int32_t CoefficientGeneralService(uint32_t service, uint32_t periode) {
  if (TableCoefficient().Xi() == nullptr) return COEFFICIENT_PAR_DEFAUT;
  return DonnerCoefficientDuService(service, 0, periode);
}

// A group service's grouped services without link merged for `periode` (-2: none).
int32_t CoefficientGeneralRegroupe(uint32_t service, uint32_t periode, bool& divers) {
  int32_t fusion = -2;
  for (uint32_t regroupe : ListerServicesRegroupes(service)) {
    TArticleService r;
    // Linked grouped services are passed over; Ajouter counts them in NombreServicesRegroupesLies.
    // If none is left to merge, the result stays -2 and `divers` is untouched.
    if (LireService(regroupe, r) && r.Lien == 0) FusionnerCoefficient(fusion, CoefficientGeneralService(regroupe, periode), divers);
  }
  return fusion;
}

// The main services without group of class `classe` graded in every period `juge` is graded
// in; none when `juge` is graded in no period.
uint32_t CompterServicesClasseCouvrants(uint32_t juge, uint32_t classe) {
  std::vector<uint32_t> periodes;
  {
    TTableDomaine::TPosition position(TablePeriode());
    ParcourirPeriodes([&] {
      const uint32_t p = TablePeriode().NumeroCourant();
      if (EstServiceNoteDansPeriode(juge, p)) periodes.push_back(p);
      return false;
    });
  }
  // Needed because all_of over an empty list is true: for a service graded nowhere, the class's
  // main services without group would all count.
  if (periodes.empty()) return 0;
  uint32_t n = 0;
  ParcourirServicesDeClasse(classe, false, [&] {
    const uint32_t s = TableService().NumeroCourant();
    const TArticleService& a = ServiceCourant();
    if (a.ServiceMatiere != 0 && a.Groupe == 0 &&
        std::all_of(periodes.begin(), periodes.end(), [s](uint32_t p) { return EstServiceNoteDansPeriode(s, p); }))
      ++n;
    return false;
  });
  return n;
}

// The fill of one context.
struct TRemplissageServices {
  // Ajouter runs for the services found, then Terminer once; the principal flags and assignment
  // counts are set only there. The context is held by reference and must outlive the fill.
  TContexteListeServices& Contexte;
  double Debut = 0, Fin = 0;

  // The subject of a record and its sub-subject's rank (0 for a main service).
  void RangsMatiere(const TArticleService& a, uint32_t& rangMatiere, uint32_t* rangSousMatiere) const {
    // A sub-service's Matiere holds a sub-subject's number, so the subject has to be looked up
    // from it. For a main service `rangSousMatiere` is not written.
    uint32_t matiere = a.Matiere;
    if (EstSousService(a)) {
      if (rangSousMatiere) *rangSousMatiere = RangService(TableSousMatiere(), a.Matiere);
      matiere = DonnerMatiereDeSousMatiere(a.Matiere);
    }
    rangMatiere = RangService(TableMatiere(), matiere);
  }

  // The service that carries the row's grades: the linked service, the service itself for a main
  // service, the class part of its class for a mirror, the parent service otherwise.
  uint32_t Reference(const TArticleService& a, uint32_t service) const {
    // The order matters: a link wins even for a main service, a mirror whose class part cannot be
    // found goes on to the parent, and without a parent the service refers to itself.
    if (a.Lien != 0) {
      if (const uint32_t lie = DonnerServiceDeNumero(a.Lien)) return lie;
    }
    if (!EstSousService(a)) return service;
    if (EstMiroir(a)) {
      TTableDomaine::TPosition position(TableService());
      if (LireArticleXi(TableService().Xi(), service) && PositionnerSousServiceDeClasse())
        return TableService().NumeroCourant();
    }
    const uint32_t pere = DonnerServicePere(service);
    return pere != 0 ? pere : service;
  }

  // Not graded in the selected period (or not of its division). Before any class division is
  // known, the subjects, teachers and groups kinds of the first tab read the graded flag alone.
  bool Inactif(uint32_t service) const {
    const uint8_t genreSelection = GenreSelectionPeriode();
    if (Contexte.DecoupagesClasses.empty() && OngletCourant == 1 && (genreSelection == 2 || genreSelection > 4) &&
        (Contexte.Genre == GenreListeServicesMatieres || Contexte.Genre == GenreListeServicesProfesseurs ||
         Contexte.Genre == GenreListeServicesGroupes))
      return !EstServiceNoteDansSelection(service);
    return !(ServiceConcerneParPeriodeSelectionnee(service) && EstServiceNoteDansSelection(service));
  }

  // The coefficients of a new row and whether they may be entered.
  void Coefficients(const TArticleService& a, uint32_t service, TLigneService& l) const {
    // Reads ServiceLie, NombreServicesRegroupesLies and NombreClasses from the row, so Ajouter has
    // to fill them before the call. In the stored coefficients -1 means differing values and -2
    // none.
    const bool principal = !EstSousService(a);
    const bool classeGroupeLien = a.Classe != 0 && a.Groupe != 0 && a.Lien != 0;
    const int32_t sousService = DonnerCoefficientSousServiceCommun(service);
    l.CoefficientSousService = static_cast<int16_t>(sousService);
    l.CoefficientSousServiceDivers = sousService == -1;
    const uint32_t periode = PeriodeSelectionnee();
    l.CoefficientGeneral = static_cast<int16_t>(CoefficientGeneralService(service, periode));
    bool sousServicesMoyennes = false, assignmentsMoyennes = false;
    DonnerEtatMoyenneDesSousServices(l.ServiceLie != 0 ? l.ServiceLie : service, sousServicesMoyennes, assignmentsMoyennes);
    // This coefficient applies to sub-services and linked class parts, provided the state read
    // above says sub-services are averaged; a linked row takes that state from the service it is
    // linked to.
    l.CoefficientSousServiceApplicable = sousServicesMoyennes && (!principal || classeGroupeLien);
    // A group service is closed to entry once as many of its grouped services are linked as it has
    // classes: with 3 classes, 2 links leave it open and 3 close it. Without classes it is closed
    // too, as 0 < 0 is false.
    l.CoefficientGeneralModifiable = principal && !classeGroupeLien &&
                                     l.NombreServicesRegroupesLies < l.NombreClasses && !EstModeProfesseurSansFiche();
    if (!(a.Classe == 0 && a.Groupe != 0) || Contexte.ParClasse) return;
    // A group service shows what its grouped services (the class parts) share.
    int32_t fusionSousService = -2;
    // Cleared because the value set above came from the group service itself; from here the flag
    // speaks of its grouped services.
    l.CoefficientSousServiceDivers = false;
    for (uint32_t regroupe : ListerServicesRegroupes(service))
      FusionnerCoefficient(fusionSousService, DonnerCoefficientSousServiceCommun(regroupe), l.CoefficientSousServiceDivers);
    l.CoefficientSousService = static_cast<int16_t>(fusionSousService);
    if (fusionSousService == -2) l.CoefficientSousServiceApplicable = false;
    const int32_t general = CoefficientGeneralRegroupe(service, periode, l.CoefficientGeneralDivers);
    // -2 means no unlinked grouped service gave a value; the row then keeps the group service's
    // own coefficient.
    if (general != -2) l.CoefficientGeneral = static_cast<int16_t>(general);
  }

  // The row's coefficients for the additional periods.
  void CoefficientsPeriodes(const TArticleService& a, uint32_t service, const TLigneService& l) {
    for (uint32_t periode : Contexte.Periodes) {
      // -2 stays when the period does not apply to the row's class or group. A group service
      // stores the merged value of its class parts, -1 when they differ, so `divers` need not be
      // kept.
      TCoefficientPeriodeLigne c{service, periode, -2};
      if (EtatPeriodeRangs(l.RangClasse, l.RangGroupe, periode) != 1) {
        bool divers = false;
        c.Coefficient = static_cast<int16_t>(a.Classe != 0 ? CoefficientGeneralService(service, periode)
                                                          : CoefficientGeneralRegroupe(service, periode, divers));
      }
      auto& v = Contexte.Coefficients;
      // Kept sorted by period, then service, with one entry per pair; a pair already present is
      // not replaced.
      const auto place = std::lower_bound(v.begin(), v.end(), c, [](const TCoefficientPeriodeLigne& x, const TCoefficientPeriodeLigne& y) {
        return x.Periode != y.Periode ? x.Periode < y.Periode : x.Service < y.Service;
      });
      if (place == v.end() || place->Periode != periode || place->Service != service) v.insert(place, c);
    }
  }

  // Adds the current service of the service table (and, with `recursion`, its reference and
  // linked services for the subjects and teachers kinds).
  void Ajouter(bool recursion) {
    // Turns the current service into a row: filters first, then ranks, links and counts, then
    // insertion at its place and, if asked, the services it depends on. The record is copied
    // because later steps move the table's current record.
    const TArticleService a = ServiceCourant();
    const uint32_t service = TableService().NumeroCourant();
    // Outside the user's perimeter a service is not listed.
    if (a.Perimetre == 0) return;
    if (Contexte.Genre == GenreListeServicesMatieres && a.Classe != 0 && a.Groupe != 0) return;
    // Comes before Inactif, whose test depends on whether this set is empty.
    DonnerDecoupagesService(service, Contexte.DecoupagesClasses);
    const bool inactif = Inactif(service);
    if (Contexte.SeulementActifs && inactif) return;
    // With a class filter a service of another class is dropped, but one given to a whole group
    // stays when at least one student of the class is in that group during the school year.
    if (Contexte.ClasseFiltre != 0 && a.Classe != Contexte.ClasseFiltre &&
        !(a.Classe == 0 && a.Groupe != 0 &&
          CompterElevesDeClasseDansGroupe(Contexte.ClasseFiltre, a.Groupe, Debut, Fin) != 0))
      return;
    TLigneService l;
    l.Inactif = inactif;
    l.Service = service;
    l.Facultatif = DonnerOptionServicePrincipal(service) != 0;
    RangsMatiere(a, l.RangMatiere, &l.RangSousMatiere);
    l.RangMatiereLibelle = l.RangMatiere;
    l.RangProfesseur = RangService(TableProfesseur(), a.Professeur);
    l.CoEnseignement = a.CoEnseigne != 0;
    l.RangClasse = RangService(TableClasse(), a.Classe);
    l.RangGroupe = RangService(TableGroupe(), a.Groupe);
    l.ServiceLie = a.Lien != 0 ? DonnerServiceDeNumero(a.Lien) : 0;
    l.NombreSousServices = EstSousService(a) ? 0 : CompterSousServices(service, true, DescriptionSelection());
    l.NombreServicesLies = CompterServicesLies(service);
    if (!EstSousService(a) && a.Classe != 0) {
      // The class's services without group graded in every period the service (a class part: its
      // group service) is graded in, when there is such a period.
      const uint32_t juge = a.Groupe != 0 ? DonnerServicePere(service) : service;
      l.NombreServicesClasseCouvrants = CompterServicesClasseCouvrants(juge, a.Classe);
    }
    if (!EstSousService(a) && a.Classe == 0 && a.Groupe != 0) {
      for (uint32_t regroupe : ListerServicesRegroupes(service)) {
        TArticleService r;
        if (LireService(regroupe, r) && r.Lien != 0) ++l.NombreServicesRegroupesLies;
      }
    }
    // One for a service with a class; for a group, the number of classes its students come from
    // during the school year. With 0, Coefficients closes the general coefficient to entry.
    l.NombreClasses =
        a.Classe != 0 ? 1 : static_cast<uint32_t>(ListerClassesDesElevesDuGroupe(a.Groupe, Debut, Fin).size());
    Coefficients(a, service, l);
    l.ServiceReference = Reference(a, service);
    {
      TTableDomaine::TPosition position(TableService());
      TArticleService r;
      if (LireService(l.ServiceReference, r)) {
        RangsMatiere(r, l.RangMatiereReference, nullptr);
        l.RangReferenceSRM = r.SRM;
        l.RangGroupeReference = RangService(TableGroupe(), r.Groupe);
        l.RangClasseReference = RangService(TableClasse(), r.Classe);
        l.RangProfesseurReference = RangService(TableProfesseur(), r.Professeur);
      }
    }
    std::vector<TLigneService>& lignes = Contexte.Lignes;
    const auto place = std::lower_bound(lignes.begin(), lignes.end(), l, [](const TLigneService& x, const TLigneService& y) {
      return ComparerLignesService(x, y) < 0;
    });
    // An equal row is already listed. Returning before the recursion also ends it when two
    // services are linked to each other: the second visit to the first one stops here.
    if (place != lignes.end() && ComparerLignesService(*place, l) == 0) return;
    lignes.insert(place, l);
    if (GenreSelectionPeriode() == 0 && PeriodeSelectionnee() == 0) CoefficientsPeriodes(a, service, l);
    if (!recursion || (Contexte.Genre != GenreListeServicesMatieres && Contexte.Genre != GenreListeServicesProfesseurs))
      return;
    // Follows a sub-service to its reference and a linked service to its link. The local `l` is
    // read instead of the inserted row, because the recursive calls insert into the same vector
    // and may move its elements.
    for (const uint32_t autre : {EstSousService(a) ? l.ServiceReference : 0u, l.ServiceLie}) {
      if (autre == 0 || autre == service) continue;
      TTableDomaine::TPosition position(TableService());
      if (LireArticleXi(TableService().Xi(), autre)) Ajouter(true);
    }
  }

  // The assignment counts of a row; for the students kind those of `eleves` who are in the
  // row's class or group over the dates.
  void CompterDevoirs(TLigneService& l, const std::vector<uint32_t>& eleves) const {
    // Terminer must have set l.Principale before this: a principal row also counts the assignments
    // of its sub-services and linked services.
    TOptionsDevoirsDuService options;
    options.AvecSousServices = options.AvecServicesLies = l.Principale;
    const uint32_t periode = CompterDevoirsServicePeriode(l.Service, options);
    l.NombreDevoirsPeriode = l.NombreDevoirsAffiches = periode;
    if (Contexte.Genre != GenreListeServicesEleves) return;
    TArticleService a;
    if (!LireService(l.Service, a)) return;
    // -2 stays while no student of the list belongs to the row; otherwise it is the common count,
    // or -1 once two differ. Students with 3, 3 and 4 give 3, 3, then -1.
    l.NombreDevoirsEleves = -2;
    bool premier = true;
    for (uint32_t eleve : eleves) {
      const bool present = (a.Groupe != 0 && EstEleveDansGroupe(eleve, a.Groupe, Debut, Fin)) ||
                           (a.Classe != 0 && EstEleveDansClasse(eleve, a.Classe, Debut, Fin));
      if (!present) continue;
      const auto n = static_cast<int32_t>(NombreDevoirsNotesEleveService(l.Service, eleve, options));
      // The first student present replaces the period's count; NombreDevoirsAffiches keeps the
      // service's own.
      if (premier) l.NombreDevoirsPeriode = static_cast<uint32_t>(n);
      premier = false;
      if (l.NombreDevoirsEleves == -2) l.NombreDevoirsEleves = n;
      else if (l.NombreDevoirsEleves != n) l.NombreDevoirsEleves = -1;
    }
  }

  // Removes the rows the kind does not show, marks the principal rows and counts the assignments.
  void Terminer(const std::vector<uint32_t>& eleves) {
    // The order is fixed: rows are removed, then the coefficients left without a row, then the
    // flag is set, then the counts that depend on it, and the sort comes last.
    std::vector<TLigneService>& lignes = Contexte.Lignes;
    std::erase_if(lignes, [this](const TLigneService& l) {
      const bool classeEtGroupe = l.RangClasse != 0 && l.RangGroupe != 0;
      // By class or by student, a row that has sub-services goes when it carries no class or is a
      // main, linked class part.
      if (Contexte.ParClasse)
        return (l.RangClasse == 0 || (l.RangSousMatiere == 0 && classeEtGroupe && l.ServiceLie != 0)) &&
               l.NombreSousServices != 0;
      // For the other kinds only a class part can go: one without link, without subject rank or
      // with sub-services, and in the groups kind every one.
      return classeEtGroupe && (l.ServiceLie == 0 || l.RangMatiere == 0 || l.NombreSousServices != 0 ||
                                Contexte.Genre == GenreListeServicesGroupes);
    });
    std::erase_if(Contexte.Coefficients, [&lignes](const TCoefficientPeriodeLigne& c) {
      return std::none_of(lignes.begin(), lignes.end(), [&c](const TLigneService& l) { return l.Service == c.Service; });
    });
    for (TLigneService& l : lignes) {
      if (Contexte.ParClasse) {
        // Here the main services with a class are principal, class parts included. In the other
        // branch class parts are not, and the other rows lose their linked count, so on principal
        // rows DessinerCelluleMatiere draws its mark for sub-services alone.
        if (l.RangClasse != 0 && l.RangSousMatiere == 0) l.Principale = true;
      } else if (!(l.RangClasse != 0 && l.RangGroupe != 0)) {
        l.NombreServicesLies = 0;
        if (l.RangSousMatiere == 0) l.Principale = true;
      }
      CompterDevoirs(l, eleves);
    }
    // The principal flag is part of the display order.
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const TLigneService& x, const TLigneService& y) { return ComparerLignesService(x, y) < 0; });
  }
};

// Service numbers and not places, so that the current row can be found again after the list was
// sorted or refilled.
std::vector<uint32_t> PilePositionsLignesService;

}  // namespace

std::vector<uint32_t> PeriodesAvecCoefficient() {
  std::vector<uint32_t> periodes;
  if (TablePeriode().Xi() == nullptr || TableRelationNiveauPeriode().Xi() == nullptr) return periodes;
  TTableDomaine::TPosition position(TablePeriode());
  ParcourirPeriodes([&periodes] {
    const uint32_t p = TablePeriode().NumeroCourant();
    if (PeriodeCourante().Libre != 0 && ExisteRelationDePeriode(p)) periodes.push_back(p);
    return false;
  });
  return periodes;
}

void LibererListeServices() {
  if (ContexteListeServices == nullptr) return;
  // Empties what the last fill produced; the kind, the filter and the sort column names stay until
  // they are set again. LigneCourante returns to 0, no row, since the list is empty.
  TContexteListeServices& c = *ContexteListeServices;
  c.Lignes.clear();
  c.Lignes.shrink_to_fit();
  c.Professeurs.clear();
  c.Periodes.clear();
  c.Coefficients.clear();
  c.DecoupagesClasses.clear();
  c.LigneCourante = 0;
}

// Replaces the rows of the current context by those of `genre` for `selection`. Without a context
// or an open service table it returns before emptying, so earlier rows remain. `classeFiltre`
// counts for the students kind alone. Rows come out ordered by rank; CalculerClesTriListeServices
// has to follow for the chosen sort columns.
void RemplirListeServices(uint8_t genre, const std::vector<uint32_t>& selection, bool seulementActifs,
                          uint32_t classeFiltre) {
  if (ContexteListeServices == nullptr || TableService().Xi() == nullptr) return;
  LibererListeServices();
  TContexteListeServices& c = *ContexteListeServices;
  c.SeulementActifs = seulementActifs;
  c.ClasseFiltre = 0;
  c.Genre = genre;
  c.ParClasse = false;
  c.Periodes = PeriodesAvecCoefficient();
  // Keeps a reference to `c`, so what the switch below sets reaches it, provided it is set before
  // the walk.
  TRemplissageServices r{c, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses()};
  TTableDomaine::TPosition position(TableService());
  auto ajouter = [&r] {
    r.Ajouter(true);
    return false;
  };
  std::vector<uint32_t> eleves;
  switch (genre) {
    case GenreListeServicesMatieres:
      for (uint32_t m : selection) ParcourirServicesDeMatiere(m, ajouter);
      break;
    case GenreListeServicesProfesseurs:
      c.Professeurs = selection;
      for (uint32_t p : selection) ParcourirServicesDeProfesseur(p, ajouter);
      break;
    case GenreListeServicesClasses:
      c.ParClasse = true;
      for (uint32_t classe : selection) {
        AjouterDecoupageClasse(classe, c.DecoupagesClasses);
        ParcourirServicesDeClasse(classe, true, ajouter);
      }
      break;
    case GenreListeServicesGroupes:
      for (uint32_t g : selection) {
        // The divisions of the group's classes go in before its services, because Inactif tests
        // whether one is known.
        for (uint32_t classe : ListerClassesDesElevesDuGroupe(g, r.Debut, r.Fin)) AjouterDecoupageClasse(classe, c.DecoupagesClasses);
        ParcourirServicesDeGroupe(g, false, ajouter);
      }
      break;
    case GenreListeServicesEleves:
      c.ParClasse = true;
      c.ClasseFiltre = classeFiltre;
      eleves = selection;
      for (uint32_t e : selection) {
        ParcourirClassesDeEleve(e, false, r.Debut, r.Fin, [&c] {
          AjouterDecoupageClasse(TableClasse().NumeroCourant(), c.DecoupagesClasses);
          return false;
        });
        ParcourirServicesDeEleve(e, r.Debut, r.Fin, ajouter);
      }
      break;
    default: {
      const std::vector<uint32_t> professeurs = TableProfesseur().Numeros(0);
      // Other kinds list services by teacher. A teacher session without record uses the first
      // number alone; other sessions skip that one.
      if (EstModeProfesseurSansFiche()) {
        if (!professeurs.empty()) ParcourirServicesDeProfesseur(professeurs.front(), ajouter);
      } else {
        for (std::size_t i = 1; i < professeurs.size(); ++i) ParcourirServicesDeProfesseur(professeurs[i], ajouter);
      }
      break;
    }
  }
  r.Terminer(eleves);
}

namespace {

constexpr std::size_t LONGUEUR_TEXTE_TRI = 40;

struct TValeurTriService {
  // A column fills the key or the text; the other keeps its default, equal in both rows, and so
  // decides nothing.
  int32_t Cle = MIN_CLE_SERVICE;
  std::string Texte;
};

// Subject, class and group, teacher, optional flag and hours are read from the reference service,
// so a sub-service gets the same value as the service it belongs to and stays with it.
// Coefficients, assignment counts and periods come from the row's own service.
TValeurTriService ValeurTriLigne(const TLigneService& l, const TColonneTriService& colonne, bool groupeDAbord) {
  TValeurTriService v;
  if (colonne.Periode) {
    const TCoefficientPeriodeLigne* c = RechercherCoefficientLigne(l.Service, static_cast<uint32_t>(colonne.Numero));
    // No entry, or -2, sorts last; -1 for differing values ends on the same maximum through the
    // clamp.
    v.Cle = c != nullptr && c->Coefficient != -2 ? CleMaxMoins(c->Coefficient) : MAX_CLE_SERVICE;
    return v;
  }
  TArticleService r;
  if (!LireService(l.ServiceReference, r)) return v;
  switch (colonne.Numero) {
    case ColServiceBidon:
    case ColServiceMatiere:
      v.Texte = DonnerLibelleMatiereDeReference(DonnerMatiereService(l.ServiceReference), false);
      break;
    case ColServiceEleve:
      v.Texte = TexteClasseGroupe(r.Classe ? DonnerNomClasseDeReference(r.Classe) : std::string(),
                                  r.Groupe ? DonnerNomGroupeDeReference(r.Groupe) : std::string(), groupeDAbord);
      break;
    case ColServiceProfesseur:
      v.Texte = DonnerCiviliteNomProfesseurDeReference(r.Professeur, false, true);
      break;
    case ColServiceFacultatif:
      v.Cle = CleMaxMoins(r.Facultatif);
      break;
    case ColServiceCoefficientMatiere:
      // Read as unsigned, the marks -1 and -2 become 65535 and 65534, above what a signed 16-bit
      // coefficient can hold, so rows without one common value sort before the others.
      v.Cle = CleMaxMoins(static_cast<uint16_t>(l.CoefficientSousService));
      break;
    case ColServiceNombreDevoirs:
      v.Cle = CleNombreDevoirs(l.NombreDevoirsPeriode, CompterDevoirsDuService(l.Service));
      break;
    case ColServiceVolumeHoraire:
      v.Cle = CleMaxMoins(r.VolumeHoraire);
      break;
    case ColServiceCoefficientGeneral:
      // Here rows without a value sort last: the period does not apply, the class parts differ or
      // the stored value is negative.
      if (EtatPeriodeLigne(l) != 0 || l.CoefficientGeneralDivers || l.CoefficientGeneral < 0)
        v.Cle = MAX_CLE_SERVICE;
      else
        v.Cle = CleMaxMoins(l.CoefficientGeneral);
      break;
    case ColServicePeriodesActives:
      v.Cle = ScorePeriodesActivesService(l.Service, GenreListeAnnexe <= 3);
      break;
    case ColServiceJeuCoefficient: {
      const uint32_t periode = PeriodeSelectionnee();
      // `jeu` is that of the student the table stands on, so the key changes with the current
      // student; without it the rows get equal keys.
      const uint32_t jeu = TableEleve().Xi() != nullptr && TableEleve().Existe(TableEleve().NumeroCourant())
                               ? DonnerJeuCoefficientEleve(periode)
                               : 0;
      v.Cle = CleMaxMoins(jeu != 0 ? DonnerCoefficientDuService(l.Service, jeu, periode) : COEFFICIENT_PAR_DEFAUT);
      break;
    }
    default:
      break;
  }
  if (v.Texte.size() > LONGUEUR_TEXTE_TRI) v.Texte.resize(LONGUEUR_TEXTE_TRI);
  return v;
}

}  // namespace

void CalculerClesTriListeServices(std::string colonne1, std::string colonne2, bool groupeDAbord) {
  if (ContexteListeServices == nullptr || TableService().Xi() == nullptr) return;
  NormaliserColonnesTriService(colonne1, colonne2);
  TContexteListeServices& c = *ContexteListeServices;
  c.NomColonneTri1 = colonne1;
  c.NomColonneTri2 = colonne2;
  const TColonneTriService col1 = AnalyserColonneTriService(colonne1), col2 = AnalyserColonneTriService(colonne2);
  TTableDomaine::TPosition position(TableService());
  for (TLigneService& l : c.Lignes) {
    const TValeurTriService v1 = ValeurTriLigne(l, col1, groupeDAbord), v2 = ValeurTriLigne(l, col2, groupeDAbord);
    l.CleTri1 = v1.Cle;
    l.TexteTri1 = v1.Texte;
    l.CleTri2 = v2.Cle;
    l.TexteTri2 = v2.Texte;
  }
  // LigneCourante is a place and is not adjusted here; EmpilerPositionLigneService before and
  // DepilerPositionLigneService after keep the same service current.
  std::stable_sort(c.Lignes.begin(), c.Lignes.end(),
                   [](const TLigneService& x, const TLigneService& y) { return ComparerLignesService(x, y) < 0; });
}

int32_t EtatPeriodeLigne(const TLigneService& ligne, uint32_t periode) {
  return EtatPeriodeRangs(ligne.RangClasse, ligne.RangGroupe, periode != 0 ? periode : PeriodeSelectionnee());
}

// The pointer leads into the context's vector and holds until the list is filled again; null when
// the pair has no entry.
const TCoefficientPeriodeLigne* RechercherCoefficientLigne(uint32_t service, uint32_t periode) {
  if (ContexteListeServices == nullptr) return nullptr;
  for (const TCoefficientPeriodeLigne& c : ContexteListeServices->Coefficients)
    if (c.Service == service && c.Periode == periode) return &c;
  return nullptr;
}

TLigneService* LigneServiceCourante() {
  if (ContexteListeServices == nullptr) return nullptr;
  TContexteListeServices& c = *ContexteListeServices;
  if (c.LigneCourante == 0 || c.LigneCourante > c.Lignes.size()) return nullptr;
  return &c.Lignes[c.LigneCourante - 1];
}

bool PositionnerLigneService(std::size_t place) {
  if (ContexteListeServices == nullptr || place == 0 || place > ContexteListeServices->Lignes.size()) return false;
  ContexteListeServices->LigneCourante = place;
  return true;
}

void EmpilerPositionLigneService() {
  if (ContexteListeServices == nullptr || ContexteListeServices->Lignes.empty()) return;
  const TLigneService* l = LigneServiceCourante();
  // 0 records that no row was current, and DepilerPositionLigneService then leaves none current.
  // Pushes and pops have to be paired.
  PilePositionsLignesService.push_back(l != nullptr ? l->Service : 0);
}

void DepilerPositionLigneService() {
  if (ContexteListeServices == nullptr || ContexteListeServices->Lignes.empty() || PilePositionsLignesService.empty())
    return;
  const uint32_t service = PilePositionsLignesService.back();
  PilePositionsLignesService.pop_back();
  TContexteListeServices& c = *ContexteListeServices;
  // No row is current unless the service is still listed; if several rows carry it, the last one
  // is kept.
  c.LigneCourante = 0;
  for (std::size_t i = 0; i < c.Lignes.size(); ++i)
    if (service != 0 && c.Lignes[i].Service == service) c.LigneCourante = i + 1;
}

// The selection in two forms: service numbers, which survive a refill or a sort, and 1-based
// places, which hold for the present order of ListeServicesParDefaut.
// ResynchroniserSelectionServices has to run when that order changes.
std::vector<uint32_t> ServicesSelectionnes;
std::vector<std::size_t> LignesSelectionnees;

void ViderSelectionServices() {
  ListeServicesParDefaut.SelectionCoefficientsModifiables = false;
  ListeServicesParDefaut.SelectionCoefficientsSousServicesModifiables = false;
  ServicesSelectionnes.clear();
  LignesSelectionnees.clear();
}

// Finds the selected services again after a refill or a sort. Places are rebuilt from the numbers,
// then the numbers from the places: with 30, 12 and 7 selected and rows 7, 12, 15, the places
// become 1 and 2 and the numbers 7 and 12. The selection thus takes the list's order and drops
// services no longer shown.
void ResynchroniserSelectionServices() {
  const std::vector<TLigneService>& lignes = ListeServicesParDefaut.Lignes;
  LignesSelectionnees.clear();
  for (std::size_t i = 0; i < lignes.size(); ++i)
    if (std::find(ServicesSelectionnes.begin(), ServicesSelectionnes.end(), lignes[i].Service) != ServicesSelectionnes.end())
      LignesSelectionnees.push_back(i + 1);
  ServicesSelectionnes.clear();
  for (std::size_t ligne : LignesSelectionnees) ServicesSelectionnes.push_back(lignes[ligne - 1].Service);
  CalculerEtatSelectionServices();
}

void AppliquerSelectionALaListe(TLumStringList& liste) {
  liste.ViderSelection();
  for (std::size_t ligne : LignesSelectionnees) liste.AjouterLigneSelectionnee(static_cast<int32_t>(ligne));
  liste.InvaliderListe();
}

namespace {

// The period of the selection is closed to grade entry for the service: the selected period, or
// for the whole year one of its periods.
bool PeriodeSelectionneeCloturee(uint32_t service) {
  const uint32_t periode = PeriodeSelectionnee();
  if (GenreSelectionPeriode() <= 1 || periode == 0) return !ServiceSansPeriodeCloturee(service);
  return EstClotureNotesPourService(periode, service);
}

}  // namespace

// Decides which coefficients the selection lets the user enter. A row raises one flag at most, the
// sub-service one being tested first, and none when its period is closed. Places outside the list
// and deleted services are passed over.
void CalculerEtatSelectionServices() {
  TContexteListeServices& c = ListeServicesParDefaut;
  c.SelectionCoefficientsModifiables = false;
  c.SelectionCoefficientsSousServicesModifiables = false;
  if (TableService().Xi() == nullptr) return;
  for (std::size_t place : LignesSelectionnees) {
    if (place == 0 || place > c.Lignes.size()) continue;
    const TLigneService& l = c.Lignes[place - 1];
    if (!TableService().Existe(l.Service)) continue;
    if (EtatPeriodeLigne(l) == 1) {
      c.SelectionCoefficientsModifiables = false;
      c.SelectionCoefficientsSousServicesModifiables = false;
    } else if (l.CoefficientSousServiceApplicable) {
      if (!PeriodeSelectionneeCloturee(l.Service)) c.SelectionCoefficientsSousServicesModifiables = true;
    } else if (l.Principale && l.CoefficientGeneralModifiable) {
      if (!PeriodeSelectionneeCloturee(l.Service)) c.SelectionCoefficientsModifiables = true;
    }
  }
}

// Makes the selected services current in turn for `traitement`, which stops the walk by returning
// true. That is also the result; a full walk or an empty selection gives false. Deleted services
// are skipped.
bool ParcourirServicesSelectionnes(const std::function<bool()>& traitement) {
  if (TableService().Xi() == nullptr) return false;
  TTableDomaine::TPosition position(TableService());
  bool resultat = false;
  // Walks a copy, so `traitement` may change the selection without disturbing the loop.
  for (uint32_t service : std::vector<uint32_t>(ServicesSelectionnes)) {
    if (!TableService().Existe(service) || !LireArticleXi(TableService().Xi(), service)) continue;
    resultat = traitement();
    if (resultat) break;
  }
  return resultat;
}

bool PremierServiceSelectionneEstDeGroupe() {
  TArticleService a;
  return !ServicesSelectionnes.empty() && LireService(ServicesSelectionnes.front(), a) && a.Groupe != 0 &&
         a.Classe == 0;
}

bool ServicesSelectionnesModifiables() {
  // The callback answers true on the first service that cannot be modified, and the result is
  // negated, so an empty selection gives true. A service passes when its period is open, it is
  // graded in the selection (as is its parent, for a sub-service) and it has no assignment, linked
  // services included.
  return !ParcourirServicesSelectionnes([] {
    const uint32_t service = TableService().NumeroCourant();
    const TArticleService a = ServiceCourant();
    bool modifiable = !PeriodeSelectionneeCloturee(service) && EstServiceNoteDansSelection(service);
    if (modifiable && EstSousService(a)) modifiable = EstServiceNoteDansSelection(DonnerServicePere(service));
    if (modifiable)
      {
      TOptionsDevoirsDuService options;
      options.AvecServicesLies = true;
      modifiable = CompterDevoirsServicePeriode(service, options) == 0;
    }
    return !modifiable;
  });
}

void MettreAJourListesAnnexesDepuisSelection() {
  // Carries the teachers, classes and groups of the selected services into the side lists, without
  // zeros or duplicates; hidden classes and groups are not taken.
  std::vector<uint32_t> professeurs, classes, groupes;
  const auto ajouter = [](std::vector<uint32_t>& v, uint32_t numero) {
    if (numero != 0 && std::find(v.begin(), v.end(), numero) == v.end()) v.push_back(numero);
  };
  ParcourirServicesSelectionnes([&] {
    const TArticleService& a = ServiceCourant();
    ajouter(professeurs, a.Professeur);
    if (a.Classe != 0 && CopieArticle<TArticleClasse>(TableClasse(), a.Classe).Visible != 0) ajouter(classes, a.Classe);
    if (a.Groupe != 0 && CopieArticle<TArticleGroupe>(TableGroupe(), a.Groupe).Visible != 0) ajouter(groupes, a.Groupe);
    return false;
  });
  const std::pair<uint8_t, std::vector<uint32_t>*> listes[] = {{2, &professeurs}, {3, &classes}, {4, &groupes}};
  for (const auto& [genre, numeros] : listes) {
    // The side list in use is passed over, so its own selection stays as it is.
    if (genre == GenreListeAnnexe) continue;
    TListeNumeros& selection = ListesAnnexes[genre].Selection;
    ReinitialiserListeNumeros(selection);
    for (uint32_t numero : *numeros) AjouterDansListeNumeros(numero, selection);
  }
  // The teachers' side list shows the teachers in their third key order, without the blank first.
  if (GenreListeAnnexe != 2 && ListesAnnexes[2].Liste != nullptr && ListesAnnexes[2].Liste->Liste() != nullptr) {
    TLumStringList& liste = *ListesAnnexes[2].Liste->Liste();
    liste.ViderSelection();
    for (uint32_t p : professeurs) {
      const uint32_t rang = RangService(TableProfesseur(), p, 3);
      if (rang > 1) liste.AjouterLigneSelectionnee(static_cast<int32_t>(rang - 1));
    }
    liste.InvaliderListe();
  }
}

namespace {

// The record at place `rang` of key 2 of `table`; 0 for none.
uint32_t NumeroDeRangService(TTableDomaine& table, uint32_t rang) {
  // The reverse of RangService for key 2; rank 0 gives 0, so a reference that was absent stays
  // absent.
  if (table.Xi() == nullptr || rang == 0) return 0;
  TTableDomaine::TPosition position(table);
  return PositionnerXi(table.Xi(), 2, rang) ? table.NumeroCourant() : 0;
}

TArticleService ServiceDeLigne(const TLigneService& ligne) {
  TArticleService a{};
  LireService(ligne.Service, a);
  return a;
}

}  // namespace

std::string DonnerLibelleMatiereLigne(const TLigneService& ligne, bool avecMatiere) {
  const uint32_t matiere = NumeroDeRangService(TableMatiere(), ligne.RangMatiereLibelle);
  const std::string libelle = matiere != 0 ? TexteBaseVersEcran(DonnerLibelleMatiereDeReference(matiere, false)) : std::string();
  const std::string sousMatiere =
      ligne.RangSousMatiere != 0 ? TexteBaseVersEcran(DonnerNomSousMatiere(NumeroDeRangService(TableSousMatiere(), ligne.RangSousMatiere)))
                                 : std::string();
  return TexteMatiereLigne(ligne, sousMatiere, libelle, avecMatiere);
}

std::string DonnerLibelleCourtMatiereLigne(const TLigneService& ligne) {
  if (ligne.RangSousMatiere != 0) return DonnerLibelleMatiereLigne(ligne, false);
  const uint32_t matiere = NumeroDeRangService(TableMatiere(), ligne.RangMatiereLibelle);
  if (matiere == 0) return {};
  return TexteBaseVersEcran(CopieArticle<TArticleMatiere>(TableMatiere(), matiere).Code.Lire());
}

std::string DonnerLibelleClasseGroupeLigne(const TLigneService& ligne, bool groupeDAbord) {
  const TArticleService a = ServiceDeLigne(ligne);
  return TexteBaseVersEcran(TexteClasseGroupe(a.Classe ? DonnerNomClasseDeReference(a.Classe) : std::string(),
                                a.Groupe ? DonnerNomGroupeDeReference(a.Groupe) : std::string(), groupeDAbord));
}

std::string DonnerLibelleProfesseurLigne(const TLigneService& ligne, bool avecPrenom) {
  const TArticleService a = ServiceDeLigne(ligne);
  if (a.Professeur == 0) return {};
  return TexteBaseVersEcran(DonnerCiviliteNomProfesseurDeReference(a.Professeur, false, avecPrenom));
}

std::string DonnerLibelleCoEnseignants(const TLigneService& ligne) {
  if (!EstService(ligne.Service)) return {};
  return std::to_string(DonnerProfesseursService(ligne.Service, true).size()) + " " +
         TexteCleVersEcran("KorAffServiceCoEnseignants", "co-enseignants");
}

std::string TexteTitreColonneService(TColonneService colonne) {
  switch (colonne) {
    case ColServiceMatiere:
      return TexteCleVersEcran("KorAffServiceTitreMatiereSousMatiere", "Mati\xE8re / Sous-mati\xE8re");
    case ColServiceEleve:
      return GenreListeAnnexe == 4 ? TexteCleVersEcran("KorConstGroupe", "Groupe")
                                   : TexteCleVersEcran("KorAffServiceTitreGroupeEtClasse", "Classe / Groupe");
    case ColServiceProfesseur:
      return TexteCleVersEcran("KorConstProfesseur", "Professeur");
    case ColServiceFacultatif:
      return TexteCleVersEcran("KorAffServiceFacultatif", "Facultatif");
    case ColServiceJeuCoefficient: {
      const uint32_t jeu = TableEleve().Xi() != nullptr && TableEleve().Existe(TableEleve().NumeroCourant())
                               ? DonnerJeuCoefficientEleve(PeriodeSelectionnee())
                               : 0;
      const std::string libelle =
          jeu != 0 && TableJeuCoefficient().Xi() != nullptr
              ? TexteBaseVersEcran(CopieArticle<TArticleJeuCoefficient>(TableJeuCoefficient(), jeu).Libelle.Lire())
              : std::string("Stand.");
      return TexteCleVersEcran("KorAffServiceCoef", "Coef") + " " + libelle;
    }
    default:
      return {};
  }
}

void DessinerTitreColonneService(TCanvas& canvas, TRect r, int32_t row, const std::string& titre, bool actif) {
  if (row == 1) return;
  canvas.Font.Style = TFontStyles(canvas.Font.Style | fsBold);
  canvas.Font.Color = clBlack;
  DessinerTexteCentre(canvas, r, titre, actif);
}

TColor CouleurFondLigneService(const TLigneService& ligne) {
  if (ligne.Inactif) return COULEUR_LIGNE_INACTIVE;
  return ligne.NombreServicesRegroupesLies != 0 ? COULEUR_LIGNE_LIEE : COULEUR_LIGNE_PRINCIPALE;
}

// Makes a one-image list, 12 pixels high, from a drawing in memory. White is both the background
// and the mask colour, so what `dessiner` leaves white becomes transparent and the drawing cannot
// use white itself.
std::unique_ptr<TImageList> ImagesDessinees(int32_t largeur, const std::function<void(TCanvas&)>& dessiner) {
  auto liste = std::make_unique<TImageList>(nullptr, largeur, 12);
  TBitmap image(largeur, 12);
  TCanvas& c = image.Canvas();
  c.Brush.Color = clWhite;
  c.FillRect(Rect(0, 0, largeur, 12));
  dessiner(c);
  liste->AddMasked(image, clWhite);
  return liste;
}

namespace {

// The cell's background and font: a principal row its colour (unless selected), a secondary row
// the list's, 10 pixels further in; the text white when selected.
void PreparerCelluleService(TCanvas& c, TRect& r, const TLigneService& ligne, TListLumDrawState etat, bool gras,
                            TColor texte) {
  c.Font.Style = gras ? TFontStyles(c.Font.Style | fsBold) : TFontStyles(c.Font.Style & ~fsBold);
  const bool selectionne = (etat & gdSelected) != 0;
  if (ligne.Principale && !selectionne) c.Brush.Color = CouleurFondLigneService(ligne);
  // The whole cell is filled before the left edge moves, otherwise the indent would keep its
  // former content. `r` is the caller's rectangle, so the text drawn next starts from the moved
  // edge.
  c.FillRect(r);
  if (!ligne.Principale) r.Left += 10;
  c.Font.Color = selectionne ? clWhite : texte;
}

// Measured with the canvas's current font, so PreparerCelluleService has to set the style first.
int32_t HauteurLigneTexte(TCanvas& c) { return c.TextHeight("Ag") + 4; }

}  // namespace

TImageList& ImagesSousServicesEcrans() {
  static std::unique_ptr<TImageList> images = ImagesDessinees(8, [](TCanvas& c) {
    c.Pen.Color = clNavy;
    c.MoveTo(1, 1);
    c.LineTo(1, 10);
    c.LineTo(7, 10);
    c.MoveTo(1, 5);
    c.LineTo(7, 5);
  });
  return *images;
}

TImageList& ImagesCoEnseignementEcrans() {
  static std::unique_ptr<TImageList> images = ImagesDessinees(12, [](TCanvas& c) {
    c.Brush.Color = clTeal;
    c.Pen.Color = clTeal;
    c.Ellipse(0, 1, 6, 7);
    c.Ellipse(6, 1, 12, 7);
    c.Rectangle(0, 7, 12, 11);
  });
  return *images;
}

void DessinerCelluleMatiere(TCanvas& canvas, TRect r, const TLigneService& ligne, TListLumDrawState etat) {
  // Kept for the images, which are placed from the cell's own edges and not from those
  // PreparerCelluleService may move.
  const TRect cellule = r;
  PreparerCelluleService(canvas, r, ligne, etat, true, clBlack);
  const int32_t ligneTexte = HauteurLigneTexte(canvas);
  if (ligne.Principale && (ligne.NombreSousServices != 0 || ligne.NombreServicesLies != 0)) {
    DessinerImageAlignee(canvas, cellule, ImagesSousServicesEcrans(), 0, taLeftJustify, 2, ligneTexte);
  }
  TRect texte = r;
  // Leaves 10 pixels for the sub-service mark; with a secondary row's indent the text area starts
  // 20 pixels in. Its height is limited to one line because the second holds the co-teaching
  // image.
  texte.Left += 10;
  texte.Bottom = std::min(texte.Bottom, texte.Top + ligneTexte);
  DessinerTexteCelluleTransparent(canvas, texte, 2, 2, DonnerLibelleMatiereLigne(ligne, false), DT_LEFT | DT_SINGLELINE);
  if (ligne.Principale && ligne.CoEnseignement) {
    // On the cell's second line.
    DessinerImageAlignee(canvas, Rect(cellule.Left, cellule.Top + ligneTexte, cellule.Right, cellule.Bottom),
                         ImagesCoEnseignementEcrans(), 0, taLeftJustify, 3, ligneTexte);
  }
}

void DessinerCelluleClasseGroupe(TCanvas& canvas, TRect r, const TLigneService& ligne, TListLumDrawState etat,
                                 bool groupeDAbord) {
  const TArticleService a = ServiceDeLigne(ligne);
  TColor couleur = clBlack;
  // Red marks a group whose students belong to no class, or a class without students from the
  // start of the school year to 364 days later; a group with classes is blue.
  // PreparerCelluleService replaces the colour by white on a selected row.
  if (a.Groupe != 0) {
    couleur = ligne.NombreClasses != 0 ? clBlue : clRed;
  } else if (a.Classe != 0) {
    const double debut = DonnerDebutAnneeScolaireClasses();
    couleur = CompterElevesDeClasse(a.Classe, debut, debut + 364) != 0 ? clBlack : clRed;
  }
  PreparerCelluleService(canvas, r, ligne, etat, true, couleur);
  DessinerTexteCelluleTransparent(canvas, r, 2, 2, DonnerLibelleClasseGroupeLigne(ligne, groupeDAbord),
                                  DT_LEFT | DT_SINGLELINE);
}

void DessinerCelluleProfesseur(TCanvas& canvas, TRect r, const TLigneService& ligne, TListLumDrawState etat) {
  const TArticleService a = ServiceDeLigne(ligne);
  TColor couleur = clBlack;
  if (EstModeProfesseur()) {
    const uint32_t connecte = DonnerProfesseurConnecte();
    const bool sien = a.Professeur == connecte || (EstSousService(a) && EstProfesseurDuService(connecte, ligne.Service));
    couleur = sien ? clBlack : clRed;
  }
  PreparerCelluleService(canvas, r, ligne, etat, true, couleur);
  DessinerTexteCelluleTransparent(
      canvas, r, 2, 2, ligne.CoEnseignement ? DonnerLibelleCoEnseignants(ligne) : DonnerLibelleProfesseurLigne(ligne, true),
      DT_LEFT | DT_SINGLELINE);
}

void DessinerCelluleFacultatif(TCanvas& canvas, TRect r, const TLigneService& ligne, TListLumDrawState) {
  canvas.Font.Style = TFontStyles(canvas.Font.Style & ~fsBold);
  canvas.Font.Color = clBlack;
  if (!ligne.Principale) {
    canvas.Brush.Color = COULEUR_CELLULE_SANS_OBJET;
    canvas.FillRect(r);
    return;
  }
  // With linked class parts, the cell takes the inactive colour and loses its tick once the
  // general coefficient cannot be entered; while it can, the tick follows the row.
  const bool lies = ligne.NombreServicesRegroupesLies != 0;
  canvas.Brush.Color = lies ? (ligne.CoefficientGeneralModifiable ? COULEUR_LIGNE_LIEE : COULEUR_LIGNE_INACTIVE)
                            : COULEUR_LIGNE_PRINCIPALE;
  canvas.FillRect(r);
  if (!ligne.Facultatif || (lies && !ligne.CoefficientGeneralModifiable)) return;
  TImageList& images = ImagesCochesEcrans();
  DessinerImageCentree(canvas, r, images, 0);
}

void DessinerCelluleCoefficientJeu(TCanvas& canvas, TRect r, const TLigneService& ligne, TListLumDrawState) {
  canvas.Font.Style = TFontStyles(canvas.Font.Style | fsBold);
  canvas.Font.Color = clRed;
  if (!ligne.Principale || ligne.NombreServicesRegroupesLies != 0) {
    canvas.Brush.Color = COULEUR_CELLULE_SANS_OBJET;
    canvas.FillRect(r);
    return;
  }
  canvas.Brush.Color = COULEUR_LIGNE_PRINCIPALE;
  std::string texte;
  if (EtatPeriodeLigne(ligne) != 1) {
    const uint32_t periode = PeriodeSelectionnee();
    const uint32_t jeu = TableEleve().Xi() != nullptr && TableEleve().Existe(TableEleve().NumeroCourant())
                             ? DonnerJeuCoefficientEleve(periode)
                             : 0;
    const uint16_t coefficient = jeu != 0 ? DonnerCoefficientDuService(ligne.Service, jeu, periode) : COEFFICIENT_PAR_DEFAUT;
    texte = CoefficientVersChaine(static_cast<TNote>(coefficient), false);
  }
  DessinerTexteCellule(canvas, r, 2, 2, texte, DT_CENTER | DT_SINGLELINE);
}

void AjusterHauteursLignesServices(TLumStringList& liste) {
  if (ContexteListeServices == nullptr) return;
  const std::vector<TLigneService>& lignes = ContexteListeServices->Lignes;
  const int32_t une = liste.DefaultRowHeight() + liste.ListLineWidth();
  for (int32_t row = liste.FixedRows(); row < liste.RowCount(); ++row) {
    const auto i = static_cast<std::size_t>(row - liste.FixedRows());
    // Two lines make room for the co-teaching image DessinerCelluleMatiere puts under the label,
    // here for a row that is its own reference. Rows beyond the list's content get one line.
    const bool deux = i < lignes.size() && lignes[i].Principale && lignes[i].CoEnseignement &&
                      lignes[i].Service == lignes[i].ServiceReference;
    liste.DefinirHauteurLigne(row, deux ? 2 * une : une);
  }
}

// Joins the count, the sentence and the question. `cas` indexes both tables, so their rows must
// follow the enumeration and each other. With 1 in the last row, the default text begins
// "Attention : 1 devoir a"; other counts, 0 included, take the plural.
std::string TexteAvertissementDevoirs(uint32_t nombre, TCasAvertissementDevoirs cas) {
  struct TCles {
    const char* Un;
    const char* Plusieurs;
    const char* Question;
  };
  static const TCles cles[] = {
      {"KorAffServiceDevoirDejaCree", "KorAffServiceDevoirsDejaCrees", "KorAffServiceVoulezVousTraiter"},
      {"KorAffServiceDevoirDejaCree2", "KorAffServiceDevoirsDejaCrees2", "KorAffServiceVoulezVousTraiter2"},
      {"KorAffServiceDevoirDejaCree3", "KorAffServiceDevoirsDejaCrees3", "KorAffServiceVoulezVousTraiter"},
  };
  static const TCles defauts[] = {
      {"devoir a d\xE9j\xE0 \xE9t\xE9 cr\xE9\xE9 dans ce sous-service.",
       "devoirs ont d\xE9j\xE0 \xE9t\xE9 cr\xE9\xE9s dans ce sous-service.",
       "Voulez-vous changer le professeur quand m\xEAme ?"},
      {"devoir a d\xE9j\xE0 \xE9t\xE9 cr\xE9\xE9 par ce professeur dans les sous-services.",
       "devoirs ont d\xE9j\xE0 \xE9t\xE9 cr\xE9\xE9s par ce professeur dans les sous-services.",
       "Ils passeront au nouveau professeur. Voulez-vous continuer ?"},
      {"devoir a d\xE9j\xE0 \xE9t\xE9 cr\xE9\xE9 dans ce service.",
       "devoirs ont d\xE9j\xE0 \xE9t\xE9 cr\xE9\xE9s dans ce service.",
       "Voulez-vous changer le professeur quand m\xEAme ?"},
  };
  const auto i = static_cast<std::size_t>(cas);
  const char* cle = nombre == 1 ? cles[i].Un : cles[i].Plusieurs;
  const char* defaut = nombre == 1 ? defauts[i].Un : defauts[i].Plusieurs;
  return TraduireCleOuDefaut("KorAffServiceAttention", "Attention :") + " " + std::to_string(nombre) + " " +
         TraduireCleOuDefaut(cle, defaut) + "\r\n" + TraduireCleOuDefaut(cles[i].Question, defauts[i].Question);
}

bool VerifierDoublonService(uint32_t professeur) {
  if (TableService().Xi() == nullptr) return true;
  const TArticleService courant = ServiceCourant();
  const uint32_t numero = TableService().NumeroCourant();
  bool doublon = false;
  {
    // The search moves the table, so it runs under a position guard and compares the number found
    // inside the block. Finding the current service itself is no duplicate; that happens when
    // `professeur` already teaches it.
    TTableDomaine::TPosition position(TableService());
    doublon = RechercherService(courant.ServiceMatiere, courant.Matiere, courant.Classe, professeur, courant.Groupe) &&
              TableService().NumeroCourant() != numero;
  }
  if (!doublon) return true;
  AfficherMessage(true, TraduireCleOuDefaut("KorAffServiceDoublon", "Ce service existe d\xE9j\xE0 pour ce professeur."),
                  "", kmInformation, mdbOk, nullptr, 0, 0, 0, true);
  return false;
}

// Changes the teacher of the current service and, with `avertir`, asks first when assignments
// exist. A teacher number of 0 and class parts are refused. The result is true only when the
// change was made.
bool ConfirmerModificationProfesseurs(uint32_t professeur, bool avertir, bool option) {
  if (professeur == 0 || TableService().Xi() == nullptr) return false;
  const TArticleService courant = ServiceCourant();
  if (courant.Classe != 0 && courant.Groupe != 0) return false;
  const uint32_t service = TableService().NumeroCourant();
  if (avertir) {
    uint32_t nombre = 0;
    TCasAvertissementDevoirs cas = TCasAvertissementDevoirs::Autre;
    if (EstSousService(courant)) {
      cas = TCasAvertissementDevoirs::SousMatiere;
      nombre = CompterDevoirsDuService(service);
    } else if (CompterSousServices(service, true, DescriptionSelection()) != 0) {
      cas = TCasAvertissementDevoirs::AvecSousServices;
      // Only sub-services held by the present teacher are counted, as the text for this case says.
      ParcourirSousServices(service, true, DescriptionSelection(), [&] {
        if (ServiceCourant().Professeur == courant.Professeur)
          nombre += CompterDevoirsDuService(TableService().NumeroCourant());
        return false;
      });
    } else {
      nombre = CompterDevoirsDuService(service);
    }
    if (nombre != 0 &&
        AfficherMessage(true, TexteAvertissementDevoirs(nombre, cas), "",
                        kmConfirmation, mdbOuiNon, nullptr, 0, 0, 0, true) != reponseOui)
      return false;
  }
  // The walk and the dialogue above may have moved the table; the service is made current again
  // because ChangerProfesseurService is given no service number.
  if (!TableService().Existe(service) || !LireArticleXi(TableService().Xi(), service)) return false;
  if (ChangerProfesseurService(professeur, true, option)) return true;
  AfficherMessage(true,
                  TraduireCleOuDefaut("KorAffServiceModificationImpossible", "Modification impossible.") + "\r\n" +
                      TraduireCleOuDefaut("KorAffServiceDoublon", "Ce service existe d\xE9j\xE0 pour ce professeur."),
                  "", kmInformation, mdbOk, nullptr, 0, 0, 0, true);
  return false;
}

// Brings the current service to `professeur` as main teacher with `coEnseignants`. Whether it is
// co-taught now and whether co-teachers remain choose the path: an ordinary change, entering
// co-teaching, leaving it, or changing the team. False means that nothing was to change or a step
// was refused.
bool ModifierCoEnseignantsService(uint32_t professeur, const std::set<uint32_t>& coEnseignants) {
  TTableDomaine& t = TableService();
  if (professeur == 0 || t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return false;
  const uint32_t service = t.NumeroCourant();
  const TArticleService a = ServiceCourant();
  std::set<uint32_t> demandes(coEnseignants);
  demandes.insert(professeur);
  const std::vector<uint32_t> actuels = DonnerProfesseursService(service, true);
  const auto estActuel = [&actuels](uint32_t p) { return std::find(actuels.begin(), actuels.end(), p) != actuels.end(); };
  // Equal sizes with the requested teachers all present mean the same set, since `demandes` holds
  // no duplicates; nothing is written then.
  if (actuels.size() == demandes.size() && std::all_of(demandes.begin(), demandes.end(), estActuel)) return false;
  std::vector<uint32_t> co(coEnseignants.begin(), coEnseignants.end());
  std::erase(co, professeur);
  // Run between the steps and before leaving, because they act on the current record and may move
  // the table; false when the service no longer exists.
  const auto relire = [&t, service] { return t.Existe(service) && LireArticleXi(t.Xi(), service); };
  // The main teacher changed without warnings (nothing when it is already the teacher).
  const auto changerPrincipal = [&] {
    if (!relire()) return false;
    return ServiceCourant().Professeur == professeur || ChangerProfesseurService(professeur, true, true);
  };
  if (a.CoEnseigne == 0) {
    if (co.empty()) return ConfirmerModificationProfesseurs(professeur, true, true);
    if (!changerPrincipal() || !relire()) return false;
    const bool ok = PasserEnCoEnseignement(co);
    relire();
    return ok;
  }
  if (co.empty()) {
    // The given teacher stays alone: the others' sub-services go.
    if (!VerifierDoublonService(professeur)) return false;
    std::vector<uint32_t> retirer(actuels);
    std::erase(retirer, professeur);
    const bool ok = QuitterCoEnseignement(retirer, professeur);
    relire();
    return ok;
  }
  if (a.Professeur != professeur) {
    // A co-teacher who becomes the main teacher leaves its own sub-services first.
    const std::vector<uint32_t> anciens = DonnerProfesseursService(service, false);
    if (std::find(anciens.begin(), anciens.end(), professeur) != anciens.end()) {
      // With main teacher 5, co-teachers 7 and 9 and a request for 7 with 9, the co-teachers first
      // go from 7, 9 to 9, then 7 becomes main teacher, and the last call sets 9 again.
      std::vector<uint32_t> restants(anciens);
      std::erase(restants, professeur);
      if (!relire() || !ModifierCoEnseignants(restants, anciens)) return false;
    }
    if (!changerPrincipal()) return false;
  }
  if (!relire()) return false;
  // The stored co-teachers are read anew, as the steps above may have changed them.
  const bool ok = ModifierCoEnseignants(co, DonnerProfesseursService(service, false));
  relire();
  return ok;
}

namespace {

// The chooser's rows: the sub-subjects in name order (case-insensitive).
struct TChoixSousMatiere {
  uint32_t SousMatiere = 0;
  std::string Nom;  // Windows-1252, at most 20 characters
};
constexpr int32_t LONGUEUR_NOM_SOUS_MATIERE = 20;

struct TChoixSousMatieres {
  uint32_t Matiere = 0;
  std::vector<TChoixSousMatiere> Lignes;
  // Index of the row being painted: the form's AccederPremier and Avancer move it and the text
  // painter reads it.
  std::size_t Courante = 0;

  void Charger() {
    Lignes.clear();
    TTableDomaine::TPosition position(TableSousMatiere());
    ParcourirSousMatieresDeLaMatiere(Matiere, [this] {
      Lignes.push_back({TableSousMatiere().NumeroCourant(), DonnerNomSousMatiere(TableSousMatiere().NumeroCourant())});
      return false;
    });
    std::stable_sort(Lignes.begin(), Lignes.end(), [](const TChoixSousMatiere& a, const TChoixSousMatiere& b) {
      return ComparerTextesSansCasse(a.Nom, b.Nom) < 0;
    });
  }
  void ActualiserNombreLignes() const {
    if (FicheListeSelection == nullptr) return;
    FicheListeSelection->NombreLignes = static_cast<int32_t>(Lignes.size());
    FicheListeSelection->Liste().DefinirNombreLignes(FicheListeSelection->NombreLignes, 1, 0);
    FicheListeSelection->Liste().InvaliderListe();
  }
};

// Row `ligne` (from 0) becomes the subject of service `service`.
bool AppliquerChoixSousMatiere(const TChoixSousMatieres& choix, uint32_t service, std::size_t ligne) {
  if (ligne >= choix.Lignes.size()) return false;
  TTableDomaine::TPosition position(TableService());
  if (!TableService().Existe(service) || !LireArticleXi(TableService().Xi(), service)) return false;
  return ChangerMatiereService(choix.Lignes[ligne].SousMatiere);
}

// The entry on the creation row, or the choice of a data row.
void EditerChoixSousMatiere(TChoixSousMatieres& choix, uint32_t service, bool& choisi, TLumStringList* liste,
                            int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  if (liste->ModeAction() != ModeCreation) {
    // On a data row the choice is applied at once and mrOk closes the form. A title row gives a
    // negative index; that, like a refused change, leaves the form open.
    const int32_t ligne = row - liste->FixedRows();
    if (ligne < 0 || !AppliquerChoixSousMatiere(choix, service, static_cast<std::size_t>(ligne))) return;
    choisi = true;
    if (FicheListeSelection) FicheListeSelection->ModalResult = mrOk;
    return;
  }
  std::string nom;
  bool valide = false;
  {
    // Escape and Enter belong to the entry while it runs, whatever way it ends.
    TGardeSaisieListeSelection garde;
    valide = SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, LONGUEUR_NOM_SOUS_MATIERE, true, false, nullptr,
                                    touche, nom);
  }
  if (!valide) return;
  // Outer blanks go: "  Oral " has its first letter at 2 and its last at 5, so 4 characters are
  // kept. A name of blanks alone becomes empty and creates nothing.
  const std::size_t debut = nom.find_first_not_of(' ');
  nom = debut == std::string::npos ? std::string() : nom.substr(debut, nom.find_last_not_of(' ') - debut + 1);
  if (nom.empty()) return;
  bool existe = false;
  {
    TTableDomaine::TPosition position(TableSousMatiere());
    existe = RechercherSousMatiere(choix.Matiere, nom);
  }
  if (existe || !CreerSousMatiere(choix.Matiere, nom)) {
    // The literal is split after \xE9 because a hexadecimal escape takes in the hexadecimal digits
    // that follow, and the "a" would be read as one.
    AfficherMessage(true,
                    TraduireCleOuDefaut("KorAffServiceCreationImpossible", "Cr\xE9" "ation impossible.") + " " +
                        TraduireCleOuDefaut("KorAffServiceSousMatiereExistante", "Cette sous-mati\xE8re existe d\xE9j\xE0."),
                    "", kmInformation, mdbOk, nullptr, 0, 0, 0, true);
  }
  choix.Charger();
  choix.ActualiserNombreLignes();
}

}  // namespace

bool ChoisirSousMatiere() {
  if (TableService().Xi() == nullptr) return false;
  const uint32_t service = TableService().NumeroCourant();
  TChoixSousMatieres choix;
  // The subject comes from the parent service, because a sub-service's own Matiere is a
  // sub-subject. With no subject the form does not open.
  choix.Matiere = DonnerMatiereService(DonnerServicePere(service));
  if (choix.Matiere == 0) return false;
  choix.Charger();
  // Shared by reference with the callbacks: a choice made in a row sets it, and the confirmation
  // callback then does not apply the selected row as well.
  bool choisi = false;
  const int32_t resultat = ChoisirDansListeSelection(
      {100, 100},
      TexteCleVersEcran("KorAffServiceSelectionnerEditerSousMatiere", "S\xE9lectionner ou cr\xE9" "er une sous-mati\xE8re"),
      "", [&] {
        TFicheListeSelection& f = *FicheListeSelection;
        TLumStringList& l = f.Liste();
        l.SetLumOptions(AvecCreation);
        l.SupprimerColonnes();
        l.AjouterColonne(
            "1", 160, PeintreTitreListeSelection("KorAffServiceSousMatiere", "Sous-mati\xE8re"),
            PeintreCreationListeSelection(),
            PeintreTexteListeSelection([&choix] {
              return choix.Courante < choix.Lignes.size() ? choix.Lignes[choix.Courante].Nom : std::string();
            }),
            [&](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
              EditerChoixSousMatiere(choix, service, choisi, liste, col, row, touche, continuer);
            },
            "");
        // Moves the painted row only if it exists; past the last row it returns false and leaves
        // Courante where it was.
        auto placer = [&choix](std::size_t ligne) {
          if (ligne >= choix.Lignes.size()) return false;
          choix.Courante = ligne;
          return true;
        };
        f.AccederPremier = [placer](TLumStringList* liste, TListCoord c) {
          return c.Y >= liste->FixedRows() && placer(static_cast<std::size_t>(c.Y - liste->FixedRows()));
        };
        f.Avancer = [placer, &choix](TLumStringList*, TListCoord) { return placer(choix.Courante + 1); };
        f.NombreLignes = static_cast<int32_t>(choix.Lignes.size());
      },
      // "Valider" applies the selected row when no row was chosen by a double click.
      [&](TFicheListeSelection* f) {
        // List lines count from 1 and `Lignes` from 0, hence ligne - 1; below 1 there is no
        // selected row.
        const int32_t ligne = f->Liste().DonnerLigneSelectionnee(1);
        if (!choisi && ligne >= 1) choisi = AppliquerChoixSousMatiere(choix, service, static_cast<std::size_t>(ligne - 1));
      });
  // mrOk alone is not enough: without a selected row, or when the change was refused, `choisi` is
  // false and so is the result.
  return resultat == mrOk && choisi;
}

}  // namespace korvale
