/*
 * Computes what the class charts draw, from the selected classes and students to the title above
 * the charts. A computation asks the service list for its rows and files each principal row under
 * family, resource, subject and service; a service carries the histogram of its students' averages
 * and the averages of the selected students. The result goes into one shared set of tables, which
 * the scale and counting functions then read as an argument. The options and the selected period
 * must be set before the computation, which reads them as it runs. The choice, layout and title
 * functions at the end don't touch those tables: they work on the values handed to them.
 */
#include "screens/grades/KorAffResultatClasseGraphique.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "domain/grades/KorMoyennes.h"
#include "domain/grades/KorNote.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationNiveauMetaMatiere.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/text/ChaineUnicode.h"
#include "screens/grades/KorAffService.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

// Positions count from 1, and 0 (not in the selection) shares the first colour with position 1.
// Past the last colour the palette starts again, so two entries a palette length apart look the
// same.
TColor DonnerCouleurGrapheClasse(std::size_t position) {
  return COULEURS_GRAPHES_CLASSE[position == 0 ? 0 : (position - 1) % COULEURS_GRAPHES_CLASSE.size()];
}

// One object for the whole program, made at the first call. It is returned by reference so that
// what a caller sets is what the next computation reads.
TOptionsGraphesClasse& OptionsGraphesClasse() {
  static TOptionsGraphesClasse options;
  return options;
}

// The object itself stays in place, but a new computation or a clearing replaces its contents:
// keep no pointer or reference to its rows across either.
TDonneesGraphesClasse& DonneesGraphesClasse() {
  static TDonneesGraphesClasse donnees;
  return donnees;
}

// ---- Histograms ----

namespace {

// A note is fixed point, whole points in the high byte and 256ths in the low byte: 10.00 is 10 *
// 256 = 0x0A00, and 12.50 is 0x0C80.
constexpr TNote NOTE_DIX_GRAPHE = 0x0A00;  // 10.00
uint32_t PartieEntiereGraphe(TNote n) { return n >> 8; }
bool AvecCentiemesGraphe(TNote n) { return (n & 0xFF) != 0; }

// Real grades all weigh the same; anything else goes in with coefficient 0, so a missing value
// can't pull an average down.
void AjouterNoteGraphe(TNote note, TListeNotesMoyenne& liste) {
  AjouterNoteListeNotesMoyenne(note, EstNoteReelle(note) ? NOTE_UN : 0, false, false, false, NOTE_VINGT, false, liste);
}
TNote MoyenneListeGraphe(const TListeNotesMoyenne& liste) { return CalculerMoyenne(liste, false, NOTE_UN, NOTE_UN, 0); }

}  // namespace

// Starts from an empty histogram, so an early return leaves no bins of a former computation. An
// optional service averaging strictly below 10.00 keeps its average but gets no bins.
void CalculerHistogrammeGraphe(const TListeNotesMoyenne& notes, bool facultatif, THistogrammeGraphe& h) {
  h = THistogrammeGraphe{};
  h.MoyenneService = MoyenneListeGraphe(notes);
  if (facultatif && EstNoteReelle(h.MoyenneService) && h.MoyenneService < NOTE_DIX_GRAPHE) return;
  // (The engine's highest of a list without a real grade is 0.00: no real grade, no bins.)
  if (std::none_of(notes.entrees.begin(), notes.entrees.end(), [](const TEntreeNoteMoyenne& e) { return EstNoteReelle(e.note); }))
    return;
  // The bounds enclose the grades: the highest is rounded up and the lowest cut down, so grades
  // from 7.25 to 15.50 give 7 and 16.
  const TNote plusHaute = DonnerNoteMaximale(notes), plusBasse = DonnerNoteMinimale(notes);
  h.Maximum = static_cast<uint16_t>(PartieEntiereGraphe(plusHaute) + (AvecCentiemesGraphe(plusHaute) ? 1 : 0));
  h.Minimum = static_cast<uint16_t>(EstNoteReelle(plusBasse) ? PartieEntiereGraphe(plusBasse) : 0);
  h.Compteurs.assign(NOMBRE_TRANCHES_HISTOGRAMME, 0);
  for (const TEntreeNoteMoyenne& e : notes.entrees) {
    if (!EstNoteReelle(e.note)) continue;
    int32_t tranche = static_cast<int32_t>(PartieEntiereGraphe(e.note));
    // Bin t holds the grades from t up to but not including t + 1. A whole best grade would open a
    // bin of its own beyond the maximum, so it joins the one below: with a best of 15.00 it counts
    // in bin 14, while 13.00 and 13.50 both count in bin 13. A best of 0.00 gives -1, which the
    // clamp brings back to 0.
    if (e.note == plusHaute && !AvecCentiemesGraphe(e.note)) --tranche;
    // Two whole best grades, or a grade above 20, would count past the last bin.
    tranche = std::clamp(tranche, 0, static_cast<int32_t>(NOMBRE_TRANCHES_HISTOGRAMME) - 1);
    uint16_t& compteur = h.Compteurs[static_cast<std::size_t>(tranche)];
    ++compteur;
    // The tallest bar is followed while counting, which saves a second pass over the bins.
    h.PlusHauteBarre = std::max<uint32_t>(h.PlusHauteBarre, compteur);
  }
}

void LibererHistogramme(THistogrammeGraphe& h) { h = THistogrammeGraphe{}; }

// The pointers lead into `f`: they hold only while `f` lives and none of its resource, subject or
// service vectors grows. The order is that in which the rows were added.
std::vector<const TInfosServiceGraphe*> DonnerServicesFamilleGraphe(const TLigneFamilleGraphe& f) {
  std::vector<const TInfosServiceGraphe*> services;
  for (const auto& r : f.Ressources)
    for (const auto& m : r.Matieres)
      for (const auto& s : m.Services) services.push_back(&s);
  return services;
}

// A mean of service averages, not of students: a service of 30 students at 12.00 and one of 10 at
// 14.00 give 13.00. An optional service left without bins still counts, since its average is kept.
TNote DonnerMoyenneFamilleGraphe(const TLigneFamilleGraphe& f) {
  TListeNotesMoyenne l;
  for (const TInfosServiceGraphe* s : DonnerServicesFamilleGraphe(f)) AjouterNoteGraphe(s->Histogramme.MoyenneService, l);
  return MoyenneListeGraphe(l);
}

// Reads the averages already stored in the services, so a service where the student has no entry
// plays no part, and an optional average filtered out earlier weighs nothing.
TNote DonnerMoyenneEleveFamilleGraphe(const TLigneFamilleGraphe& f, uint32_t eleve) {
  TListeNotesMoyenne l;
  for (const TInfosServiceGraphe* s : DonnerServicesFamilleGraphe(f))
    for (const auto& e : s->Eleves)
      if (e.Eleve == eleve) AjouterNoteGraphe(e.Moyenne, l);
  return MoyenneListeGraphe(l);
}

// ---- The computation ----

namespace {


// The place (1-based, 0 when absent) of `valeur` in `liste`.
std::size_t PlaceDansGraphe(const std::vector<uint32_t>& liste, uint32_t valeur) {
  const auto it = std::find(liste.begin(), liste.end(), valeur);
  return it == liste.end() ? 0 : static_cast<std::size_t>(it - liste.begin()) + 1;
}

// The fallback when no setting is stored for the level: the family is shown, at its own rank.
TReglageGrapheFamille ReglageParDefautGraphe(const TArticleMetaMatiere& famille) {
  return {true, static_cast<int32_t>(famille.Rang)};
}

// A class that no longer exists gives level 0, which the constructor counts as a level like the
// others.
uint32_t NiveauDeClasseGraphe(uint32_t classe) {
  return TableClasse().Existe(classe) ? CopieArticle<TArticleClasse>(TableClasse(), classe).Niveau : 0;
}

// An optional subject's average of 10.00 or less counts as no value.
TNote FiltrerFacultatifGraphe(TNote moyenne, bool facultatif) {
  return facultatif && EstNoteReelle(moyenne) && moyenne <= NOTE_DIX_GRAPHE ? NOTE_AUCUNE : moyenne;
}

// One computation: the selection, the family level and the tables being built.
class TCalculGraphesClasse {
 public:
  // Students are stored without zeros or duplicates, in the order received; that order later
  // decides their colours. `d` is filled in place and must outlive this object.
  TCalculGraphesClasse(TDonneesGraphesClasse& d, const std::vector<uint32_t>& classes, const std::vector<uint32_t>& eleves)
      : d_(d) {
    d_.Classes = classes;
    for (uint32_t e : eleves)
      if (e != 0 && PlaceDansGraphe(d_.Eleves, e) == 0) d_.Eleves.push_back(e);
    std::set<uint32_t> niveaux;
    for (uint32_t c : classes) niveaux.insert(NiveauDeClasseGraphe(c));
    d_.NombreNiveaux = static_cast<uint32_t>(niveaux.size());
    // Family settings belong to a level, so they follow the classes only when these share one.
    // With several levels, or no class at all, the settings of level 1 apply.
    niveauReglages_ = niveaux.size() == 1 ? *niveaux.begin() : 1;
    annee_ = GenreSelectionPeriode() == 1;
    debut_ = DonnerDebutAnneeScolaireClasses();
    fin_ = DonnerFinAnneeScolaireClasses();
  }

  // With students selected, each one is computed through his own classes and adds to both general
  // lists; without any, the selected classes give one common average and the service rows carry no
  // student.
  void Calculer() {
    if (!d_.Eleves.empty()) {
      for (uint32_t eleve : d_.Eleves) CalculerEleve(eleve);
    } else {
      // The engine call below takes no class number: it works on the current record, which
      // `SurReference` sets to `c` around it. The same pattern serves for students and levels
      // further down.
      TListeNotesMoyenne classes;
      for (uint32_t c : d_.Classes)
        TableClasse().SurReference(c, [&] { return AjouterNoteGraphe(CalculerMoyennesGeneralesClasse(0, 0).Ponderee, classes), true; });
      AjouterNoteGraphe(MoyenneListeGraphe(classes), d_.MoyennesClasses);
      AjouterLignes(GenreListeServicesClasses, d_.Classes, 0, 0);
    }
  }

 private:
  void CalculerEleve(uint32_t eleve) {
    TListeNotesMoyenne classes, moyennes;
    // The selected classes this student belongs to, each once even if the walk meets it again.
    // They are collected first, so that the computations, which change the current class, run
    // after the walk has ended.
    std::vector<uint32_t> siennes;
    ParcourirClassesDeEleve(eleve, false, debut_, fin_, [&] {
      const uint32_t c = TableClasse().NumeroCourant();
      if (PlaceDansGraphe(d_.Classes, c) != 0 && PlaceDansGraphe(siennes, c) == 0) siennes.push_back(c);
      // False lets the walk go on to the next class.
      return false;
    });
    for (uint32_t c : siennes) {
      TableClasse().SurReference(c, [&] { return AjouterNoteGraphe(CalculerMoyennesGeneralesClasse(0, 0).Ponderee, classes), true; });
      TableEleve().SurReference(eleve, [&] {
        // With the whole year selected, the general average comes from the engine's annual
        // computation instead of the one for the selected period.
        const TMoyennes m = annee_ ? CalculerMoyennesGeneralesAnnuellesEleve(0, c) : CalculerMoyennesGeneralesEleve(0, c);
        return AjouterNoteGraphe(m.Ponderee, moyennes), true;
      });
      AjouterLignes(GenreListeServicesEleves, {eleve}, c, eleve);
    }
    // Classes weigh the same here: a student at 11.00 in one selected class and 13.00 in another
    // gets 12.00.
    AjouterNoteGraphe(MoyenneListeGraphe(classes), d_.MoyennesClasses);
    AjouterNoteGraphe(MoyenneListeGraphe(moyennes), d_.MoyennesEleves);
  }

  // The service list of `genre` for `selection`, its rows prepared then added in display order.
  void AjouterLignes(uint8_t genre, const std::vector<uint32_t>& selection, uint32_t classeFiltre, uint32_t eleve) {
    // `RemplirListeServices` fills whatever context the global pointer designates, so a local one
    // is put in its place and the list of a service screen stays untouched. `retour` puts the old
    // pointer back on leaving, exceptions included, and being declared after `contexte` it does so
    // before `contexte` is destroyed.
    TContexteListeServices contexte;
    TContexteListeServices* avant = ContexteListeServices;
    struct TRetour {
      TContexteListeServices*& c;
      TContexteListeServices* v;
      ~TRetour() { c = v; }
    } retour{ContexteListeServices, avant};
    ContexteListeServices = &contexte;
    RemplirListeServices(genre, selection, false, classeFiltre);
    std::vector<std::pair<TLigneService, uint32_t>> lignes;  // row, class of its resource
    // Each row is copied because its sort key, and perhaps its service number, are changed below.
    for (TLigneService ligne : contexte.Lignes) {
      if (!TableService().Existe(ligne.Service)) continue;
      const TArticleService a = CopieArticle<TArticleService>(TableService(), ligne.Service);
      // Class services sort by the place of their class in the selection, and the largest key
      // sends the group services behind them.
      ligne.CleTri1 = a.Groupe != 0 ? MAX_CLE_SERVICE : static_cast<int32_t>(PlaceDansGraphe(d_.Classes, a.Classe));
      // A service with both a class and a group is one class's part of a group service. The row
      // moves to the corresponding group service when there is one, so the parts of several
      // classes meet in a single entry instead of repeating it.
      if (a.Classe != 0 && a.Groupe != 0)
        TableService().SurReference(ligne.Service, [&] {
          if (PositionnerServiceDeGroupeCorrespondant()) ligne.Service = TableService().NumeroCourant();
          return true;
        });
      // The class is the one read before the replacement: the group's service need not carry it,
      // and `AjouterLigne` needs it for the averages and the position.
      lignes.emplace_back(ligne, a.Classe);
    }
    // The tables are built in the order of insertion, so this sort also fixes the order of
    // families, resources and subjects. Being stable, it leaves equal rows as the service list
    // gave them.
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const auto& x, const auto& y) { return ComparerLignesService(x.first, y.first) < 0; });
    for (const auto& [ligne, classe] : lignes)
      if (ligne.Principale) AjouterLigne(ligne, classe, eleve);
  }

  // Finds the family or creates it. The reference returned leads into `d_.Familles` and is lost as
  // soon as another family is added, so a caller must finish with it before the next call.
  TLigneFamilleGraphe& Famille(uint32_t famille, const TLigneService& ligne, uint32_t classe) {
    for (TLigneFamilleGraphe& f : d_.Familles)
      if (f.Famille == famille) return f;
    TLigneFamilleGraphe f;
    f.Famille = famille;
    const TArticleMetaMatiere m = TableMetaMatiere().Existe(famille)
                                      ? CopieArticle<TArticleMetaMatiere>(TableMetaMatiere(), famille)
                                      : TArticleMetaMatiere{};
    f.CouleurFamille = static_cast<TColor>(m.Couleur);
    f.NomFamille = TexteBaseVersEcran(m.Libelle.Lire());
    // The hook, when set, supplies the level's stored setting; otherwise the family's own rank
    // decides.
    const TReglageGrapheFamille r = CrochetsGraphesClasse().ReglageFamille
                                        ? CrochetsGraphesClasse().ReglageFamille(niveauReglages_, famille)
                                        : ReglageParDefautGraphe(m);
    f.AfficheeDansGraphe = r.Affichee;
    f.OrdreGraphe = r.Ordre;
    // The level average is computed once, when the family is created, so the first row of a family
    // chooses the level that all its services are compared with.
    if (OptionsGraphesClasse().ComparerAuNiveau) {
      // The level comes from the class of the reference service, else from the row's class, else
      // from the first class selected.
      uint32_t c = TableService().Existe(ligne.ServiceReference)
                       ? CopieArticle<TArticleService>(TableService(), ligne.ServiceReference).Classe
                       : 0;
      if (c == 0) c = classe != 0 ? classe : (d_.Classes.empty() ? 0 : d_.Classes.front());
      f.Niveau = NiveauDeClasseGraphe(c);
      TableNiveau().SurReference(f.Niveau, [&] {
        f.NomNiveau = TexteBaseVersEcran(NiveauCourant().Nom.Lire());
        f.MoyenneNiveau = CalculerMoyennesNiveauFamille(famille, 0).Ponderee;
        return true;
      });
    }
    d_.Familles.push_back(std::move(f));
    return d_.Familles.back();
  }

  // Goes down the tree, finding or creating an entry at each stage. The same service can come back
  // for another student or another class: its histogram is then kept and only the new student's
  // entry is added.
  void AjouterLigne(const TLigneService& ligne, uint32_t classe, uint32_t eleve) {
    const TArticleService a = CopieArticle<TArticleService>(TableService(), ligne.Service);
    const uint32_t matiere = a.Matiere;
    const uint32_t famille =
        TableMatiere().Existe(matiere) ? CopieArticle<TArticleMatiere>(TableMatiere(), matiere).MetaMatiere : 0;
    TLigneFamilleGraphe& f = Famille(famille, ligne, classe);

    // The resource: the group, else the class, found by name.
    const bool groupe = a.Groupe != 0;
    // A class or group that no longer exists gives an empty name. Rows whose names are equal share
    // one resource, whose group, position and colour come from the first of them.
    const std::string nom =
        groupe ? (TableGroupe().Existe(a.Groupe) ? TexteBaseVersEcran(CopieArticle<TArticleGroupe>(TableGroupe(), a.Groupe).Nom.Lire()) : "")
               : (TableClasse().Existe(classe) ? TexteBaseVersEcran(CopieArticle<TArticleClasse>(TableClasse(), classe).Nom.Lire()) : "");
    auto r = std::find_if(f.Ressources.begin(), f.Ressources.end(), [&](const auto& x) { return x.Nom == nom; });
    if (r == f.Ressources.end()) {
      TInfosRessourceGraphe n;
      n.Nom = nom;
      n.Groupe = groupe ? a.Groupe : 0;
      n.PositionClasse = static_cast<uint32_t>(PlaceDansGraphe(d_.Classes, classe));
      n.Couleur = groupe ? COULEUR_GROUPE_GRAPHES_CLASSE : DonnerCouleurGrapheClasse(n.PositionClasse);
      f.Ressources.push_back(std::move(n));
      // Adding may move the vector's storage, so the iterator is taken again from the new end;
      // subjects, services and evolutions do the same.
      r = f.Ressources.end() - 1;
    }
    // Subjects are matched on the displayed label, so two subject records with the same label fall
    // under one heading.
    const std::string texte = DonnerLibelleMatiereLigne(ligne, false);
    auto m = std::find_if(r->Matieres.begin(), r->Matieres.end(), [&](const auto& x) { return x.Matiere == texte; });
    if (m == r->Matieres.end()) {
      TInfosMatiereGraphe n;
      n.Matiere = texte;
      n.MatiereCourte = DonnerLibelleCourtMatiereLigne(ligne);
      r->Matieres.push_back(std::move(n));
      m = r->Matieres.end() - 1;
    }
    // Averaging every student of a service is the costly part, hence the search before computing.
    auto s = std::find_if(m->Services.begin(), m->Services.end(), [&](const auto& x) { return x.Service == ligne.Service; });
    if (s == m->Services.end()) {
      TInfosServiceGraphe n;
      n.Service = ligne.Service;
      n.ServicePere = EstSousService(a) ? a.Pere : 0;
      n.Facultatif = ligne.Facultatif;
      TListeNotesMoyenne notes;
      // The histogram covers all the service's students over the school year, even when the charts
      // are about one student, so that he can be placed among them.
      ParcourirElevesDuService(ligne.Service, debut_, fin_, [&] {
        AjouterNoteGraphe(CalculerMoyennesEleveDansService(ligne.Service, 0, 0).Ponderee, notes);
        return false;
      });
      CalculerHistogrammeGraphe(notes, ligne.Facultatif, n.Histogramme);
      m->Services.push_back(std::move(n));
      s = m->Services.end() - 1;
    }
    // One real average, of the service or of a selected student, is enough for the family to count
    // as having a value.
    if (EstNoteReelle(s->Histogramme.MoyenneService)) f.SansValeur = false;
    if (eleve != 0 && std::none_of(s->Eleves.begin(), s->Eleves.end(), [&](const auto& x) { return x.Eleve == eleve; })) {
      TInfosEleveGraphe e;
      e.Eleve = eleve;
      e.Couleur = DonnerCouleurGrapheClasse(PlaceDansGraphe(d_.Eleves, eleve));
      TableEleve().SurReference(eleve, [&] {
        e.Nom = TexteBaseVersEcran(DonnerNomPrenomEleve().substr(0, 25));
        // The optional filter acts on the student's own value only: 9.50 in an optional subject
        // becomes no value here, while the service average above still includes it.
        e.Moyenne = FiltrerFacultatifGraphe(CalculerMoyennesEleveDansService(ligne.Service, 0, classe).Ponderee, ligne.Facultatif);
        return true;
      });
      if (EstNoteReelle(e.Moyenne)) f.SansValeur = false;
      s->Eleves.push_back(std::move(e));
    }
    // The evolution table has no place for a student in its rows, so it is filled only when
    // exactly one is selected.
    if (eleve != 0 && d_.Eleves.size() == 1) AjouterEvolution(f, ligne, classe, eleve, texte);
  }

  // Adds the student's average in each period of the year for one service. The family's display
  // settings are copied, so the evolution chart can be drawn from its own table.
  void AjouterEvolution(const TLigneFamilleGraphe& f, const TLigneService& ligne, uint32_t classe, uint32_t eleve,
                        const std::string& matiere) {
    static constexpr const char* trimestres[][2] = {{"KorAffResultatClasseGraphiqueT1", "T1"},
                                                    {"KorAffResultatClasseGraphiqueT2", "T2"},
                                                    {"KorAffResultatClasseGraphiqueT3", "T3"}};
    static constexpr const char* semestres[][2] = {{"KorAffResultatClasseGraphiqueS1", "S1"},
                                                   {"KorAffResultatClasseGraphiqueS2", "S2"}};
    // Only trimesters (1) and semesters (2) have a fixed list of periods to follow; any other
    // division adds nothing.
    const uint8_t decoupage = DecoupageSelection();
    if (decoupage != 1 && decoupage != 2) return;
    auto e = std::find_if(d_.Evolutions.begin(), d_.Evolutions.end(), [&](const auto& x) { return x.Famille == f.Famille; });
    if (e == d_.Evolutions.end()) {
      TLigneEvolutionGraphe n;
      n.Famille = f.Famille;
      n.AfficheeDansGraphe = f.AfficheeDansGraphe;
      n.OrdreGraphe = f.OrdreGraphe;
      n.CouleurFamille = f.CouleurFamille;
      n.NomFamille = f.NomFamille;
      d_.Evolutions.push_back(std::move(n));
      e = d_.Evolutions.end() - 1;
    }
    // The service may return through another class of the student; the periods already computed
    // are kept.
    if (std::any_of(e->Services.begin(), e->Services.end(), [&](const auto& x) { return x.Service == ligne.Service; })) return;
    TInfosServiceEleveGraphe s;
    s.Matiere = matiere;
    s.Service = ligne.Service;
    // Periods are numbered in one series, trimesters 1 to 3 then semesters 4 and 5: the second
    // semester is 4 + 1 = 5.
    const uint32_t premiere = decoupage == 1 ? 1 : 4;
    const std::size_t nombre = decoupage == 1 ? 3 : 2;
    for (std::size_t i = 0; i < nombre; ++i) {
      TPeriodeGraphe p;
      p.Libelle = TexteCleVersEcran(decoupage == 1 ? trimestres[i][0] : semestres[i][0],
                              decoupage == 1 ? trimestres[i][1] : semestres[i][1]).substr(0, 20);
      TableEleve().SurReference(eleve, [&] {
        const TMoyennes m = CalculerMoyennesEleveServicePeriode(ligne.Service, 0, classe, 2, premiere + static_cast<uint32_t>(i));
        p.Moyenne = FiltrerFacultatifGraphe(m.Ponderee, ligne.Facultatif);
        return true;
      });
      if (EstNoteReelle(p.Moyenne)) e->SansValeur = false;
      s.Periodes.push_back(std::move(p));
    }
    e->Services.push_back(std::move(s));
  }

  TDonneesGraphesClasse& d_;
  uint32_t niveauReglages_ = 1;
  bool annee_ = false;
  double debut_ = 0, fin_ = 0;
};

}  // namespace

void ViderDonneesGraphesClasse() { DonneesGraphesClasse() = TDonneesGraphesClasse{}; }

// Starts from the default and replaces it only if the level has a relation with the family. Tables
// that aren't open, or a level or family of 0, give the default without any search.
TReglageGrapheFamille DonnerReglageGrapheFamilleDuNiveau(uint32_t niveau, uint32_t famille) {
  const TArticleMetaMatiere m = TableMetaMatiere().Xi() != nullptr && TableMetaMatiere().Existe(famille)
                                    ? CopieArticle<TArticleMetaMatiere>(TableMetaMatiere(), famille)
                                    : TArticleMetaMatiere{};
  TReglageGrapheFamille r = ReglageParDefautGraphe(m);
  TTableDomaine& t = TableRelationNiveauMetaMatiere();
  if (t.Xi() == nullptr || niveau == 0 || famille == 0) return r;
  TTableDomaine::TPosition position(t);
  if (RechercherRelationNiveauMetaMatiere(niveau, famille)) {
    r.Affichee = RelationNiveauMetaMatiereCourante().Affichage != 0;
    r.Ordre = static_cast<int32_t>(RelationNiveauMetaMatiereCourante().Ordre);
  }
  return r;
}

// The arguments must not be the lists held by the shared tables themselves, since those are
// emptied before the arguments are read.
void CalculerDonneesGraphesClasse(const std::vector<uint32_t>& classes, const std::vector<uint32_t>& eleves) {
  // The tables are made anew; a computation that throws leaves them empty, never half-filled.
  TDonneesGraphesClasse& d = DonneesGraphesClasse();
  d = TDonneesGraphesClasse{};
  TDonneesGraphesClasse nouvelles;
  TCalculGraphesClasse(nouvelles, classes, eleves).Calculer();
  d = std::move(nouvelles);
}

// Returns the full height of an axis centred on 0, in whole points. The larger gap serves both
// sides, with two points of margin on each: gaps of +3 and -5 give 2 * 5 + 4 = 14, and no gap at
// all gives 4.
int32_t CalculerEchelleEcartsGraphe(const TDonneesGraphesClasse& d) {
  int32_t haut = 0, bas = 0;
  auto ecart = [&](TNote valeur, TNote reference) {
    if (!EstNoteReelle(valeur) || !EstNoteReelle(reference)) return;
    // Each value loses its fraction before the subtraction, so 12.00 against 11.75 counts as a gap
    // of 1.
    const int32_t e = static_cast<int32_t>(valeur >> 8) - static_cast<int32_t>(reference >> 8);
    haut = std::max(haut, e);
    bas = std::max(bas, -e);
  };
  const bool avecEleves = !d.Eleves.empty();
  for (std::size_t i : LignesAffichees(d.Familles)) {
    const TLigneFamilleGraphe& f = d.Familles[i];
    for (const TInfosServiceGraphe* s : DonnerServicesFamilleGraphe(f)) {
      // Without students the services are measured against their level; with students, each
      // student is measured against the service, and the level plays no part.
      if (!avecEleves) ecart(s->Histogramme.MoyenneService, f.MoyenneNiveau);
      for (const auto& e : s->Eleves) ecart(e.Moyenne, s->Histogramme.MoyenneService);
    }
  }
  return 2 * std::max(haut, bas) + 4;
}

// Counts entries, not persons: a student present in five services counts five times. With
// `selectionLaterale`, entries without a real average are left out.
uint32_t CompterValeursElevesGraphe(const TDonneesGraphesClasse& d, bool selectionLaterale) {
  uint32_t n = 0;
  for (const auto& f : d.Familles)
    for (const TInfosServiceGraphe* s : DonnerServicesFamilleGraphe(f))
      for (const auto& e : s->Eleves)
        if (!selectionLaterale || EstNoteReelle(e.Moyenne)) ++n;
  return n;
}

// ---- Chart choice, layout and title ----

std::array<uint8_t, 4> RetirerGraphe(std::array<uint8_t, 4> choisis, uint8_t genre) {
  // The kept charts are packed to the front in their order: {2, 0, 3, 0} without 3 gives {2, 0, 0,
  // 0}. Other functions rely on this when they look at the first slot alone to know whether
  // anything is chosen.
  std::array<uint8_t, 4> r{};
  std::size_t n = 0;
  for (uint8_t g : choisis)
    if (g != GenreGrapheAucun && g != genre) r[n++] = g;
  return r;
}

std::array<uint8_t, 4> AjouterGraphe(std::array<uint8_t, 4> choisis, uint8_t genre) {
  // Removing first avoids a duplicate and sends a chart chosen again to the end: {1, 2, 3, 0} plus
  // 1 gives {2, 3, 1, 0}.
  choisis = RetirerGraphe(choisis, genre);
  for (uint8_t& g : choisis)
    if (g == GenreGrapheAucun) {
      g = genre;
      break;
    }
  return choisis;
}

// Turns the user's wishes into what can be shown: the charts kept, the kinds that may be chosen
// and whether the period choice is of use.
TChoixGraphes ChoisirGraphes(const std::array<uint8_t, 4>& choisis, const TContexteChoixGraphes& c) {
  TChoixGraphes r;
  r.Choisis = RetirerGraphe(choisis, GenreGrapheAucun);
  auto choisi = [&](uint8_t g) { return std::find(r.Choisis.begin(), r.Choisis.end(), g) != r.Choisis.end(); };
  if (c.Classes > 1 || c.Eleves > 1) {
    // Several classes or students: one chart only, never the evolution.
    const uint8_t seul = choisi(GenreGrapheHistogramme) ? GenreGrapheHistogramme
                         : choisi(GenreGrapheEcarts)    ? GenreGrapheEcarts
                         : choisi(GenreGrapheProfil)    ? GenreGrapheProfil
                                                   : GenreGrapheHistogramme;
    r.Choisis = {seul, 0, 0, 0};
    // Indexed by chart kind: the first entry stands for no chart and the last for the evolution.
    r.Actifs = {false, true, true, true, false};
  } else {
    // One class alone gets the histogram by default; with no class the choice may stay empty.
    if (c.Classes == 1 && r.Choisis[0] == GenreGrapheAucun) r.Choisis[0] = GenreGrapheHistogramme;
    r.Actifs[GenreGrapheHistogramme] = true;
    r.Actifs[GenreGrapheProfil] = !c.ModeProfesseur || c.ProfesseurAutorise;
    r.Actifs[GenreGrapheEcarts] = !c.ModeProfesseur || (c.ProfesseurAutorise && c.Classes > 0);
    // Same condition on the division as in `AjouterEvolution`, which produces no rows outside
    // trimesters and semesters.
    r.Actifs[GenreGrapheEvolution] = c.Classes > 0 && c.PeriodeStandard && c.DecoupageTrimestresOuSemestres;
    for (uint8_t g = GenreGrapheHistogramme; g <= GenreGrapheEvolution; ++g)
      if (!r.Actifs[g]) r.Choisis = RetirerGraphe(r.Choisis, g);
  }
  r.Nombre = static_cast<uint16_t>(std::count_if(r.Choisis.begin(), r.Choisis.end(), [](uint8_t g) { return g != 0; }));
  // The evolution shows all periods side by side, so choosing a period means nothing when it is
  // the only chart.
  r.ComboPeriodeActif = !(r.Nombre == 1 && r.Choisis[0] == GenreGrapheEvolution);
  return r;
}

// Halves are whole pixels, so an odd size leaves a strip at the edge: a width of 801 gives two
// charts of 400. Rectangles beyond `nombre` keep their initial value.
std::array<TRect, 4> DisposerGraphes(uint16_t nombre, int32_t W, int32_t H) {
  std::array<TRect, 4> r{};
  const int32_t w = W / 2, h = H / 2;
  switch (nombre) {
    case 0: break;
    case 1: r[0] = Rect(0, 0, W, H); break;
    case 2:
      r[0] = Rect(0, 0, W, h);
      r[1] = Rect(0, h, W, h + h);
      break;
    // The first chart takes the full width above, the other two share the lower half.
    case 3:
      r[0] = Rect(0, 0, W, h);
      r[1] = Rect(0, h, w, h + h);
      r[2] = Rect(w, h, w + w, h + h);
      break;
    default:
      r[0] = Rect(0, 0, w, h);
      r[1] = Rect(w, 0, w + w, h);
      r[2] = Rect(0, h, w, h + h);
      r[3] = Rect(w, h, w + w, h + h);
      break;
  }
  return r;
}

// The tests go from the narrowest selection to the widest: no class, one student, several
// students, one class, several classes. A chart kind is named for one student or one class only
// when a single chart is shown; otherwise a general title covers them all.
std::string DonnerTitreGraphes(const TContexteTitreGraphes& c) {
  auto t = [](const char* cle, const char* defaut) { return TexteCleVersEcran(cle, defaut); };
  if (c.Classes == 0) return t("EcnAffResultatClasseGraphiqueSelectionnerClasse", "S\xE9lectionnez une classe");
  const uint8_t premier = c.Choisis[0];
  if (c.Eleves == 1) {
    if (c.Nombre != 1) return t("EcnAffResultatClasseGraphesDe", "Graphes de") + " " + c.Eleve;
    switch (premier) {
      case GenreGrapheProfil: return t("EcnAffResultatClasseGraphiqueProfilEleve", "Profil de") + " " + c.Eleve;
      case GenreGrapheEcarts:
        // The literal is split after \xC9 because the letters c and a that follow are hexadecimal
        // digits and would be read as part of the escape.
        return t("EcnAffResultatClasseGraphiqueEcartMoyennesEleve", "\xC9" "carts aux moyennes de") + " " + c.Eleve +
               " / " + c.Classe;
      case GenreGrapheEvolution: return t("EcnAffResultatClasseGraphiqueEvolutionEleve", "\xC9volution de") + " " + c.Eleve;
      default: return t("EcnAffResultatClasseGraphiqueHistogrammeEleve", "Histogramme de") + " " + c.Eleve;
    }
  }
  if (c.Eleves > 1)
    return premier == GenreGrapheProfil ? t("EcnAffResultatClasseGraphiqueProfilEleve", "Profil de") + " " + c.Eleve
                                   : t("EcnAffResultatClasseGraphiqueMoyenneSelection", "Moyennes de la s\xE9lection");
  if (c.Classes == 1) {
    if (c.Nombre != 1) return t("EcnAffResultatClasseGraphiqueMoyenneClasse", "Moyennes de la classe") + " " + c.Classe;
    switch (premier) {
      case GenreGrapheProfil: return t("EcnAffResultatClasseGraphiqueProfilClasse", "Profil de la classe") + " " + c.Classe;
      case GenreGrapheEcarts:
        return t("EcnAffResultatClasseGraphiqueEcartMoyennes", "\xC9" "carts aux moyennes de la classe") + " " + c.Classe +
               " " + t("EcnAffResultatClasseGraphiqueNiveau", "et du niveau") + " " + c.Niveau;
      case GenreGrapheEvolution:
        return t("EcnAffResultatClasseGraphiqueEvolutionClasse", "\xC9volution de la classe") + " " + c.Classe;
      default: return t("EcnAffResultatClasseGraphiqueHistogrammeClasse", "Histogramme de la classe") + " " + c.Classe;
    }
  }
  return premier == GenreGrapheProfil ? t("EcnAffResultatClasseGraphiqueProfilClasse", "Profil de la classe") + " " + c.Classe
                                 : t("EcnAffResultatClasseGraphiqueMoyenneComparee", "Moyennes compar\xE9" "es");
}

}  // namespace korvale
