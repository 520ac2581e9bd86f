#include "screens/general/KorRemplissageSelection.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorMention.h"
#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorRelationEtablissementAccueilLV1.h"
#include "domain/orientation/KorRelationOptionEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationEtablissementAccueil.h"
#include "domain/orientation/KorRelationSpecialiteEtablissementAccueil.h"
#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsable.h"
#include "foundation/text/ChaineUnicode.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMSType.h"
#include "screens/general/EcnSelection.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/TableDeTri.h"

namespace korvale {

TContexteSelection& ContexteSelection() {
  static TContexteSelection contexte;
  return contexte;
}

TCrochetUnique<uint32_t()>& DonnerLV1EleveOrientation() {
  static TCrochetUnique<uint32_t()> crochet{"DonnerLV1EleveOrientation"};
  return crochet;
}

namespace {

uint32_t LV1EleveOrientation() { return DonnerLV1EleveOrientation() ? DonnerLV1EleveOrientation()() : 0; }

// An item of the given kind, number and rank; `plat` makes it a flat item (choosable, an
// element, shown).
TElementSelection Element(uint8_t genre, uint32_t numero, int32_t rang, bool plat = true) {
  TElementSelection e{};
  e.Selectionnable = e.EstElement = e.Affiche = plat ? 1 : 0;
  e.Numero = numero;
  e.Rang = rang;
  e.GenreElement = genre;
  return e;
}

bool AvecAucunSelection() { return FicheSelection != nullptr && FicheSelection->AvecAucun != 0; }
TypeGenreSelection GenrePrepare() { return FicheSelection != nullptr ? FicheSelection->Genre : 0; }
// Option `n` (1 to 5) of the kind being prepared is checked.
bool OptionCochee(int32_t n) { return OptionsGenresSelection[GenrePrepare()].Options[n - 1].Coche != 0; }

template <class A>
const A& Courant(const TTableDomaine& t) {
  return *reinterpret_cast<const A*>(t.Article());
}

// How a walk offers the none choice.
enum TAucunParcours : uint8_t {
  AucunBlanc,      // the first record of the walk is the blank one, offered when asked for
  SansAucun,       // no none row
  AucunDuGenre,    // a none row of the kind first, always
  AucunSansGenre,  // a none row of no kind first, always
};

// A plain walk of a table: one item per record the test keeps.
struct TParcoursSelection {
  TTableDomaine& (*Table)();
  int32_t CleParcours;     // 0: record order
  int32_t CleRang;         // the rank is the record's position in this key ...
  int32_t Facteur;         // ... times this
  uint8_t EstElement;
  // The current record is kept; `extraits`: option 1 asks for extracted records only.
  bool (*Garder)(bool extraits);
  TAucunParcours Aucun = AucunBlanc;
  uint8_t Cochable = 0;
  // What the kind sets on each item after the walk's fields (its marks); none: nothing.
  void (*Completer)(TElementSelection& e) = nullptr;
};

void Parcourir(const TParcoursSelection& p, uint8_t genre) {
  if (p.Aucun == AucunDuGenre || p.Aucun == AucunSansGenre)
    AjouterElementSelection(Element(p.Aucun == AucunDuGenre ? genre : 0, 0, 0));
  TTableDomaine& t = p.Table();
  if (!t.Xi()) return;
  const bool aucun = AvecAucunSelection(), extraits = OptionCochee(1);
  bool premier = p.Aucun == AucunBlanc;
  t.Parcourir(
      [&] {
        RienParcouru = false;
        // The first record of the walk is the blank one: the none choice when asked for.
        const bool blanc = premier;
        premier = false;
        if ((blanc && !aucun) || !p.Garder(extraits)) return false;
        TElementSelection e = Element(genre, t.NumeroCourant(),
                                      static_cast<int32_t>(DonnerPositionXi(t.Xi(), p.CleRang)) * p.Facteur);
        e.EstElement = p.EstElement;
        e.Cochable = p.Cochable;
        if (p.Completer) p.Completer(e);
        AjouterElementSelection(e);
        return false;
      },
      p.CleParcours);
}

const TParcoursSelection ParcoursNiveaux = {TableNiveau, 0, 2, 1, 1, [](bool) { return true; }};
const TParcoursSelection ParcoursMatieres = {TableMatiere, 0, 2, 1, 0, [](bool extraits) {
                                       return !extraits || Courant<TArticleMatiere>(TableMatiere()).Marque != 0;
                                     }};
const TParcoursSelection ParcoursProfesseurs = {TableProfesseur, 2, 2, 100000, 1, [](bool extraits) {
                                          return !EstProfesseurHistorique() &&
                                                 (!extraits || Courant<TArticleProfesseur>(TableProfesseur()).Marque != 0);
                                        }};
// Kind 11: a teacher of the current service is checked when he teaches it; a co-taught service's
// teacher who already has assignments in it cannot be unchecked. Every teacher is checkable and
// none checked when the window asks for it.
void CocherProfesseurDuService(TElementSelection& e) {
  e.Cochable = 1;
  e.Coche = 0;
  TTableDomaine& services = TableService();
  if ((FicheSelection != nullptr && FicheSelection->ToutCochable) || !services.Xi() || !services.Existe(services.NumeroCourant()))
    return;
  const uint32_t service = services.NumeroCourant();
  const TArticleService a = Courant<TArticleService>(services);
  const uint32_t pere = a.ServiceMatiere ? 0 : services.DonnerReference(a.Pere);
  const bool coEnseigne = EstServiceCoEnseigne(service) || (pere != 0 && EstServiceCoEnseigne(pere));
  if (coEnseigne && ProfesseurADesDevoirsDuService(service, e.Numero)) e.Cochable = 0;
  e.Coche = (coEnseigne ? EstProfesseurDuService(e.Numero, service) : a.Professeur == e.Numero) ? 1 : 0;
}
const TParcoursSelection ParcoursProfesseursDuService = [] {
  TParcoursSelection p = ParcoursProfesseurs;
  p.Completer = CocherProfesseurDuService;
  return p;
}();
const TParcoursSelection ParcoursGroupes = {TableGroupe, 2, 2, 100000, 1, [](bool extraits) {
                                      return !extraits || Courant<TArticleGroupe>(TableGroupe()).Active != 0;
                                    }};
const TParcoursSelection ParcoursClasses = {TableClasse, 2, 2, 100000, 1, [](bool extraits) {
                                      const TArticleClasse& c = Courant<TArticleClasse>(TableClasse());
                                      return !EstClasseHistorique() && c.Visible != 0 && (!extraits || c.Active != 0);
                                    }};

bool Tous(bool) { return true; }

// School-life and report-card values.
const TParcoursSelection ParcoursLettresTypes = {TableLettreType, 0, 4, 1, 1, [](bool) {
                                           const TArticleLettreType& l = Courant<TArticleLettreType>(TableLettreType());
                                           return l.EnUsage != 0 && l.Categorie < 32 &&
                                                  (ContexteSelection().CategoriesLettresTypes >> l.Categorie & 1u) != 0;
                                         }, AucunDuGenre};
const TParcoursSelection ParcoursSMSTypes = {TableSMSType, 0, 3, 1, 1, Tous, AucunDuGenre};
const TParcoursSelection ParcoursMotifsAbsence = {TableMotifAbsence, 0, 2, 1, 1, Tous, AucunDuGenre};
const TParcoursSelection ParcoursMotifsRetard = {TableMotifRetard, 0, 2, 1, 1, Tous, AucunDuGenre};
const TParcoursSelection ParcoursRegimes = {TableRegimeEleve, 2, 2, 1, 1, Tous, SansAucun};
const TParcoursSelection ParcoursMentions = {TableMention, 3, 3, 1, 1, Tous, AucunSansGenre, 1};
const TParcoursSelection ParcoursSpecialites = {TableSpecialite, 2, 2, 1, 1, [](bool) {
                                          TTableDomaine& o = TableOrientation();
                                          return o.Xi() && Courant<TArticleSpecialite>(TableSpecialite()).Orientation ==
                                                               o.NumeroCourant();
                                        }, AucunDuGenre};

// Kind 2: the exams in key 2, a title row before each new series name.
void RemplirSeriesExamens() {
  if (AvecAucunSelection()) AjouterElementSelection(Element(0, 0, 0));
  TTableDomaine& t = TableExamenScolaire();
  if (!t.Xi()) return;
  std::string precedente;
  int32_t titre = 0;
  t.Parcourir(
      [&] {
        const std::string nom = Courant<TArticleExamenScolaire>(t).Nom.Lire();
        const int32_t position = static_cast<int32_t>(DonnerPositionXi(t.Xi(), 2));
        if (nom != precedente) {
          precedente = nom;
          titre = position * 1000;
          TElementSelection e = Element(2, t.NumeroCourant(), titre, false);
          e.Affiche = e.EstTitre = 1;
          AjouterElementSelection(e);
        }
        TElementSelection e = Element(2, t.NumeroCourant(), titre + position, false);
        e.Affiche = e.EstElement = 1;
        AjouterElementSelection(e);
        return false;
      },
      2);
}

// Kind 32: a none row, then the orientations of the current level.
void RemplirOrientations() {
  AjouterElementSelection(Element(32, 0, 0));
  TTableDomaine& r = TableRelationOrientationNiveau();
  TTableDomaine& o = TableOrientation();
  TTableDomaine& n = TableNiveau();
  if (!r.Xi() || !o.Xi() || !n.Xi()) return;
  const uint32_t niveau = n.NumeroCourant();
  r.Parcourir(
      [&] {
        const TArticleRelationOrientationNiveau& a = Courant<TArticleRelationOrientationNiveau>(r);
        if (a.Niveau != niveau || a.Orientation == 0 || !o.Existe(a.Orientation)) return false;
        TElementSelection e = Element(32, a.Orientation,
                                      static_cast<int32_t>(DonnerPositionArticleXi(o.Xi(), a.Orientation, 2)), false);
        e.EstElement = e.Affiche = 1;
        AjouterElementSelection(e);
        return false;
      },
      2);
}

// Kind 36: a none row, then the options of the current speciality.
void RemplirOptionsSpecialite() {
  AjouterElementSelection(Element(36, 0, 0));
  TTableDomaine& o = TableOptionOrientation();
  if (!o.Xi() || !TableSpecialite().Xi() || !TableRelationSpecialiteOption().Xi()) return;
  TTableDomaine::TPosition position(o);
  ParcourirOptionsDeLaSpecialite([&] {
    TElementSelection e = Element(36, o.NumeroCourant(), static_cast<int32_t>(DonnerPositionXi(o.Xi(), 2)), false);
    e.EstElement = e.Affiche = 1;
    AjouterElementSelection(e);
    return false;
  });
}

// Kind 37: the five answers of the class council.
void RemplirReponsesConseil() {
  for (uint32_t n = 0; n <= 4; ++n) {
    TElementSelection e = Element(37, n, static_cast<int32_t>(n), false);
    e.EstElement = e.Affiche = 1;
    AjouterElementSelection(e);
  }
}

// Kind 70: the evaluation values the pillar allows, in their display order.
void RemplirEvaluationsCompetence() {
  const uint8_t masque = TParametragePilierDeCompetence::DonnerMasqueEvaluationsPermises(ContexteSelection().Pilier);
  for (uint8_t v = 0; v <= 7; ++v)
    if (masque >> v & 1u) {
      TElementSelection e = Element(70, v, TParametragePilierDeCompetence::DonnerOrdreEvaluation(v), false);
      e.Selectionnable = e.Affiche = 1;
      AjouterElementSelection(e);
    }
}

// ---------------------------------------------------------------- students by class (kind 18)

// The students of `classe` over the period, folded under the header of rank `rang`; `exclus`
// tells the students left out.
void AjouterElevesDeClasse(uint32_t classe, int32_t rang, const std::function<bool(uint32_t)>& exclus) {
  const TContexteSelection& c = ContexteSelection();
  ParcourirElevesDeClasse(classe, false, c.Debut, c.Fin, [&] {
    const uint32_t eleve = TableEleve().NumeroCourant();
    if (!exclus(eleve)) {
      TElementSelection e = Element(18, eleve, rang + 1, false);
      e.EstElement = 1;
      AjouterElementSelection(e);
    }
    return false;
  });
}

void AjouterEnTeteClasse(uint32_t classe, int32_t rang, uint8_t genre, bool enEvidence) {
  TElementSelection e = Element(genre, classe, rang, false);
  e.Affiche = 1;
  e.EnEvidence = enEvidence ? 1 : 0;
  AjouterElementSelection(e);
}

// The classes of key 2 after the blank one that are not history classes and that `garder` keeps.
std::vector<uint32_t> ClassesAffichables(const std::function<bool(uint32_t)>& garder) {
  std::vector<uint32_t> classes;
  bool premier = true;
  TableClasse().Parcourir(
      [&] {
        const bool blanc = premier;
        premier = false;
        const uint32_t classe = TableClasse().NumeroCourant();
        if (!blanc && !EstClasseHistorique() && garder(classe)) classes.push_back(classe);
        return false;
      },
      2);
  return classes;
}

void RemplirElevesParClasse() {
  const TContexteSelection& c = ContexteSelection();
  if (FicheSelection) FicheSelection->ModeGroupe = c.Affichage == 2;
  if (!TableClasse().Xi() || !TableEleve().Xi()) return;
  if (c.Affichage == 1) {
    // Students without a class in the period first, shown; then every other class, folded.
    TableEleve().Parcourir([&] {
      const uint32_t eleve = TableEleve().NumeroCourant();
      if (!EstEleveSansInformation() && CompterClassesDeEleve(eleve, c.Debut, c.Fin) == 0) {
        TElementSelection e = Element(18, eleve, 1, false);
        e.EstElement = e.Affiche = 1;
        AjouterElementSelection(e);
      }
      return false;
    });
    for (uint32_t classe : ClassesAffichables([&](uint32_t k) { return k != c.ClasseAffichee; })) {
      const int32_t rang = static_cast<int32_t>(DonnerPositionArticleXi(TableClasse().Xi(), classe, 2)) * 10000;
      AjouterEnTeteClasse(classe, rang, 13, false);
      AjouterElevesDeClasse(classe, rang, [](uint32_t) { return false; });
    }
  } else if (c.Affichage == 2) {
    // The classes of the group's members first, highlighted; the group's members never listed.
    const uint32_t groupe = c.GroupeAffiche;
    std::set<uint32_t> classesDuGroupe;
    ParcourirElevesDeGroupe(groupe, false, c.Debut, c.Fin, [&] {
      ParcourirClassesDeEleve(TableEleve().NumeroCourant(), false, c.Debut, c.Fin, [&] {
        classesDuGroupe.insert(TableClasse().NumeroCourant());
        return false;
      });
      return false;
    });
    const auto horsGroupe = [&](uint32_t eleve) { return EstEleveDansGroupe(eleve, groupe, c.Debut, c.Fin); };
    int32_t i = 0;
    for (uint32_t classe : classesDuGroupe) {
      AjouterEnTeteClasse(classe, ++i * 10000, 12, true);
      AjouterElevesDeClasse(classe, i * 10000, horsGroupe);
    }
    for (uint32_t classe : ClassesAffichables([&](uint32_t k) { return !classesDuGroupe.count(k); })) {
      AjouterEnTeteClasse(classe, ++i * 10000, 12, false);
      AjouterElevesDeClasse(classe, i * 10000, horsGroupe);
    }
  }
}

// ---------------------------------------------------------------- students of a class or a group (59, 60)

void RemplirMembres(uint8_t genre, uint32_t porteur,
                    bool (*parcourir)(uint32_t, bool, double, double, const std::function<bool()>&)) {
  const TContexteSelection& c = ContexteSelection();
  if (AvecAucunSelection()) AjouterElementSelection(Element(genre, 0, 0));
  if (!TableEleve().Xi() || porteur == 0) return;
  parcourir(porteur, false, c.Debut, c.Fin, [&] {
    const uint32_t eleve = TableEleve().NumeroCourant();
    if (eleve != c.EleveSaisieMedicale)
      AjouterElementSelection(Element(genre, eleve, static_cast<int32_t>(DonnerPositionXi(TableEleve().Xi(), 2))));
    return false;
  });
}

// ---------------------------------------------------------------- guardians (43)

void RemplirResponsables() {
  AjouterElementSelection(Element(43, 0, 0));
  TTableDomaine& t = TableResponsable();
  if (!t.Xi()) return;
  t.Parcourir([&] {
    const TArticleResponsable& r = Courant<TArticleResponsable>(t);
    bool nomme = false;
    for (const TPersonneResponsable& p : r.Personnes) nomme = nomme || !p.Nom.EstVide() || !p.Prenom.EstVide();
    if (nomme) {
      TElementSelection e = Element(43, t.NumeroCourant(), 1);
      ChaineVersCleDeTri(r.Personnes[0].Nom.Lire(), e.Texte1);
      ChaineVersCleDeTri(r.Personnes[0].Prenom.Lire(), e.Texte2);
      AjouterElementSelection(e);
    }
    return false;
  });
}

// ---------------------------------------------------------------- teaching team (72)

void RemplirEquipePedagogique() {
  AjouterElementSelection(Element(72, 1, 0));
  const uint32_t classe = ContexteSelection().ClasseAffichee;
  if (classe == 0 || !TableProfesseur().Xi()) return;
  for (uint32_t professeur : RemplirTableauProfesseursDeClasse(classe)) {
    TElementSelection e =
        Element(72, professeur, static_cast<int32_t>(DonnerPositionArticleXi(TableProfesseur().Xi(), professeur, 2)));
    e.Cochable = e.Coche = 1;
    AjouterElementSelection(e);
  }
}

// ---------------------------------------------------------------- periods of the current service (20)

// The standard periods of a class's division (1 trimesters, 2 semesters, 3 the year), then the
// other periods offered (key 3 puts them first). A period is choosable when the service is graded
// in it and the class's grade entry for it is not closed. The class is the current service's own,
// read here: the classes table's current record may be another class's.
void RemplirPeriodesDuService() {
  TTableDomaine& services = TableService();
  TTableDomaine& periodes = TablePeriode();
  if (!services.Xi() || !periodes.Xi() || !TableClasse().Xi() || services.NumeroCourant() == 0) return;
  const uint32_t service = services.NumeroCourant(), classe = ServiceCourant().Classe;
  if (classe == 0 || !TableClasse().Existe(classe)) return;
  uint8_t notation = 0;
  TableClasse().SurReference(classe, [&] { return notation = Courant<TArticleClasse>(TableClasse()).Notation, true; });
  int32_t rang = 0;
  if (AvecAucunSelection()) AjouterElementSelection(Element(13, 0, rang++));
  const auto ajouter = [&](uint32_t periode) {
    TElementSelection e = Element(13, periode, rang++, false);
    e.Selectionnable = e.Affiche = 1;
    e.EstElement = EstServiceNoteDansPeriode(service, periode) && DonnerIndicateur2PeriodeDeClasse(periode, classe) == 0;
    AjouterElementSelection(e);
  };
  static constexpr uint32_t Standard[][3] = {{1, 2, 3}, {4, 5, 0}, {6, 0, 0}};
  if (notation >= 1 && notation <= 3)
    for (uint32_t periode : Standard[notation - 1])
      if (periode != 0 && periodes.Existe(periode)) ajouter(periode);
  std::vector<uint32_t> autres;
  periodes.Parcourir(
      [&] {
        if (!Courant<TArticlePeriode>(periodes).Libre) return true;
        autres.push_back(periodes.NumeroCourant());
        return false;
      },
      3);
  for (uint32_t periode : autres) ajouter(periode);
}

// ---------------------------------------------------------------- periods of the service and their activation (21)

// One item per period-service relation of the current service whose period suits the service;
// it may be ticked when its graded flag may change.
void RemplirActivationsDuService() {
  TTableDomaine& services = TableService();
  if (!services.Xi() || !TableRelationPeriodeService().Xi() || services.NumeroCourant() == 0) return;
  const uint32_t service = services.NumeroCourant();
  int32_t rang = 0;
  ParcourirPeriodesDeService(service, [&] {
    const uint32_t periode = RelationPeriodeServiceCourante().Periode;
    if (periode != 0 && EstPeriodeCompatibleAvecService(service, periode)) {
      TElementSelection e = Element(21, TableRelationPeriodeService().NumeroCourant(), rang++);
      e.Cochable = PeutModifierNotePeriodeService(service, periode) ? 1 : 0;
      AjouterElementSelection(e);
    }
    return false;
  });
}

// ---------------------------------------------------------------- staff (33) and language services (71)

void RemplirPersonnel() {
  AjouterElementSelection(Element(33, 0, 0));
  TTableDomaine& t = TableAgent();
  if (!t.Xi()) return;
  ParcourirAgentsNonInspecteurs([&] {
    TElementSelection e = Element(33, t.NumeroCourant(), static_cast<int32_t>(DonnerPositionXi(t.Xi(), 4)), false);
    e.EstElement = e.Affiche = 1;
    AjouterElementSelection(e);
    return false;
  });
}

// The first, second and third modern-language services of the shown student, in that order.
void RemplirServicesDeLangue() {
  const uint32_t eleve = ContexteSelection().EleveAffiche;
  if (eleve == 0 || !TableService().Xi()) return;
  std::vector<uint32_t> lv1, lv2, lv3;
  RepartirServicesDeEleve(eleve, lv1, lv2, lv3);
  int32_t rang = 0;
  for (const std::vector<uint32_t>* liste : {&lv1, &lv2, &lv3})
    for (uint32_t service : *liste) {
      TElementSelection e = Element(71, service, ++rang, false);
      e.Selectionnable = e.Affiche = 1;
      AjouterElementSelection(e);
    }
}

// ---------------------------------------------------------------- host establishments (41)

// The current record of a table, 0 when the table is not served or none is current.
uint32_t RemplissageNumeroCourant(TTableDomaine& t) { return t.Xi() ? t.NumeroCourant() : 0; }

// Whether the current establishment is linked to `numero` through a relation table, the
// relation's position kept.
bool RemplissageEtablissementLie(TTableDomaine& relation, bool (*rechercher)(uint32_t), uint32_t numero) {
  if (!relation.Xi() || numero == 0) return false;
  TTableDomaine::TPosition position(relation);
  return rechercher(numero);
}

// The establishments of the current orientation that offer the current speciality (and its
// current option): no speciality keeps them all, an option without one or outside it none. With
// option 1 only those that teach the student's first language show.
void RemplirEtablissementsAccueil() {
  AjouterElementSelection(Element(41, 0, 0));
  TTableDomaine& etablissements = TableEtablissementDAccueil();
  if (!etablissements.Xi() || !TableRelationOrientationEtablissementAccueil().Xi() || !TableOrientation().Xi()) return;
  const uint32_t specialite = RemplissageNumeroCourant(TableSpecialite());
  const uint32_t option = RemplissageNumeroCourant(TableOptionOrientation());
  uint32_t paire = 0;
  if (option != 0) {
    if (specialite == 0 || !TableRelationSpecialiteOption().Xi()) return;
    TTableDomaine::TPosition position(TableRelationSpecialiteOption());
    if (!RechercherRelationSpecialiteOption(option)) return;
    paire = TableRelationSpecialiteOption().NumeroCourant();
  }
  const uint32_t lv1 = LV1EleveOrientation();
  const bool parLangue = OptionCochee(1);
  TTableDomaine::TPosition position(etablissements);
  ParcourirEtablissementsDeLOrientation([&] {
    if (specialite != 0 &&
        !(paire != 0 ? RemplissageEtablissementLie(TableRelationOptionEtablissementAccueil(), RechercherRelationOptionEtablissementAccueil, paire)
                     : RemplissageEtablissementLie(TableRelationSpecialiteEtablissementAccueil(),
                                        RechercherRelationSpecialiteEtablissementAccueil, specialite)))
      return false;
    TElementSelection e =
        Element(41, etablissements.NumeroCourant(), static_cast<int32_t>(DonnerPositionXi(etablissements.Xi(), 3)), false);
    e.EstElement = 1;
    e.Affiche = !parLangue || RemplissageEtablissementLie(TableRelationEtablissementAccueilLV1(), RechercherRelationEtablissementAccueilLV1, lv1);
    AjouterElementSelection(e);
    return false;
  });
}

// The type-ahead of the host establishments: the establishment at or after the typed name in
// key 4 (with option 1, the first from there that teaches the student's first language); its
// row, or the establishments' count when the walk ends first.
int32_t ChercherEtablissementAccueil(const std::string& texte) {
  TTableDomaine& t = TableEtablissementDAccueil();
  if (!t.Xi()) return -1;
  TTableDomaine::TPosition position(t);
  TArticleEtablissementDAccueil m{};
  t.InitialiserArticle(reinterpret_cast<uint8_t*>(&m));
  m.Nom.Ecrire(TexteEcranVersBase(texte).substr(0, 30));
  m.Code.Ecrire("1");
  bool trouve = t.RechercherDepuis(4, reinterpret_cast<const uint8_t*>(&m));
  const uint32_t lv1 = LV1EleveOrientation();
  if (OptionsGenresSelection[41].Options[0].Coche && lv1 != 0)
    while (trouve &&
           !RemplissageEtablissementLie(TableRelationEtablissementAccueilLV1(), RechercherRelationEtablissementAccueilLV1, lv1))
      trouve = LireSuivantXi(t.Xi(), 4);
  if (!trouve) return static_cast<int32_t>(t.Nombre());
  return LigneDeNumeroSelection(t.NumeroCourant());
}

// ---------------------------------------------------------------- courses for a homework entry (56)

// The courses of the entry's teachers over the weeks of its content, of its subject (every
// subject with option 4), of its former course's class and group (any with option 1) and on its
// former course's day (any with option 3).
void RemplirCoursCahierTexte() {
  const TEntreeCahierTexteReliee& entree = ContexteSelection().EntreeReliee;
  if (AvecAucunSelection()) AjouterElementSelection(Element(56, 0, 0));
  TTableDomaine& cours = TableCours();
  TTableDomaine& professeurs = TableProfesseur();
  if (!cours.Xi() || !professeurs.Xi() || !TableRelationCoursProfesseur().Xi()) return;
  TypeDomaineHebdomadaire semaines;
  TTableDomaine& contenus = TableContenuDeCours();
  if (contenus.Xi())
    contenus.SurReference(entree.Contenu, [&] { return semaines = ContenuDeCoursCourant().Semaines, true; });
  TDateTime debut = 0, fin = 0;
  DonnerDatesDuDomaine(-1, semaines, debut, fin);
  const bool toutesClasses = OptionCochee(1), tousJours = OptionCochee(3), toutesMatieres = OptionCochee(4);
  const double dateInitiale = entree.AvecCoursInitial ? DonnerDateCoursDansDomaine(entree.CoursInitial, semaines) : 0;
  TTableDomaine::TPosition positions(professeurs);
  TTableDomaine::TPosition positionCours(cours);
  std::set<uint32_t> vus;
  for (uint32_t professeur : entree.Professeurs) {
    if (!LireArticleXi(professeurs.Xi(), professeur)) continue;
    ParcourirCoursDuProfesseurEntrePlaces(
        [&](int32_t) {
          const TArticleCours& c = CoursCourant();
          const uint32_t numero = cours.NumeroCourant();
          if (!vus.insert(numero).second || c.Domaine.EstVide()) return false;
          if (!toutesMatieres && c.Matiere != entree.Matiere) return false;
          if (!toutesClasses && (!entree.AvecCoursInitial || c.Classe != entree.CoursInitial.Classe ||
                                 c.Groupe != entree.CoursInitial.Groupe))
            return false;
          if (!tousJours && (!entree.AvecCoursInitial || DonnerDateCoursDansDomaine(c, semaines) != dateInitiale))
            return false;
          TElementSelection e = Element(56, numero, static_cast<int32_t>(DonnerPositionXi(cours.Xi(), 2)), false);
          e.EstElement = e.Affiche = 1;
          AjouterElementSelection(e);
          return false;
        },
        DonnerPlaceDeDate(debut), DonnerPlaceDeDate(fin), false, false);
  }
}

uint32_t Nombre(TTableDomaine& t) { return t.Xi() ? t.Nombre() : 0; }

}  // namespace

double DonnerDateCoursDansDomaine(const TArticleCours& cours, const TypeDomaineHebdomadaire& domaine) {
  const int32_t semaine = std::max<int32_t>(1, TMethodesDomaine::DonnerPremiereSemaine(domaine));
  return std::floor(DonnerDateDePlace(DonnerPlaceAnnuelle(static_cast<int32_t>(cours.Place), semaine)));
}

void InitialiserRemplisseursSelection() {
  RemplisseursSelection[1] = [] { Parcourir(ParcoursNiveaux, 1); };
  RemplisseursSelection[5] = [] { Parcourir(ParcoursMatieres, 5); };
  RemplisseursSelection[8] = [] { Parcourir(ParcoursProfesseurs, 8); };
  RemplisseursSelection[11] = [] { Parcourir(ParcoursProfesseursDuService, 11); };
  RemplisseursSelection[12] = [] { Parcourir(ParcoursGroupes, 12); };
  RemplisseursSelection[13] = [] { Parcourir(ParcoursClasses, GenrePrepare()); };
  RemplisseursSelection[15] = [] {
    if (OptionCochee(2)) Parcourir(ParcoursGroupes, 12);
    else Parcourir(ParcoursClasses, 15);
  };
  RemplisseursSelection[18] = RemplirElevesParClasse;
  RemplisseursSelection[20] = RemplirPeriodesDuService;
  RemplisseursSelection[21] = RemplirActivationsDuService;
  RemplisseursSelection[33] = RemplirPersonnel;
  RemplisseursSelection[41] = RemplirEtablissementsAccueil;
  ParseursSelection[41] = ChercherEtablissementAccueil;
  RemplisseursSelection[43] = RemplirResponsables;
  RemplisseursSelection[56] = RemplirCoursCahierTexte;
  RemplisseursSelection[59] = [] { RemplirMembres(59, TableClasse().Xi() ? TableClasse().NumeroCourant() : 0, ParcourirElevesDeClasse); };
  RemplisseursSelection[60] = [] { RemplirMembres(60, TableGroupe().Xi() ? TableGroupe().NumeroCourant() : 0, ParcourirElevesDeGroupe); };
  RemplisseursSelection[71] = RemplirServicesDeLangue;
  RemplisseursSelection[72] = RemplirEquipePedagogique;
  RemplisseursSelection[2] = RemplirSeriesExamens;
  RemplisseursSelection[26] = [] { Parcourir(ParcoursLettresTypes, 26); };
  RemplisseursSelection[27] = [] { Parcourir(ParcoursSMSTypes, 27); };
  RemplisseursSelection[28] = [] { Parcourir(ParcoursMotifsAbsence, 28); };
  RemplisseursSelection[29] = [] { Parcourir(ParcoursMotifsRetard, 29); };
  RemplisseursSelection[30] = [] { Parcourir(ParcoursRegimes, 30); };
  RemplisseursSelection[32] = RemplirOrientations;
  RemplisseursSelection[35] = [] { Parcourir(ParcoursSpecialites, 35); };
  RemplisseursSelection[36] = RemplirOptionsSpecialite;
  RemplisseursSelection[37] = RemplirReponsesConseil;
  RemplisseursSelection[62] = [] { Parcourir(ParcoursMentions, 62); };
  RemplisseursSelection[70] = RemplirEvaluationsCompetence;
  NombresArticlesSelection[5] = [] { return Nombre(TableMatiere()); };
  NombresArticlesSelection[8] = [] { return Nombre(TableProfesseur()); };
  NombresArticlesSelection[12] = [] { return Nombre(TableGroupe()); };
  NombresArticlesSelection[13] = [] { return Nombre(TableClasse()); };
}

KORVALE_ATTEINDRE_CROCHETS(KorRemplissageSelection_DonnerLV1EleveOrientation, DonnerLV1EleveOrientation())

}  // namespace korvale
