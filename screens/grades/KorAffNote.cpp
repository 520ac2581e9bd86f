/*
 * Builds the grid of one teaching service in memory and turns its cells into display text. A load
 * empties the model, reads the service settings, gathers sub-service and assignment columns and
 * sorts them, then adds the student rows, computes each row, the class statistics and finally the
 * sort keys. That order matters, because row lists are indexed by column place, the statistics
 * read the row averages, and one sort key reads a statistic. After a single grade changes, the
 * row, the statistics and the keys can be recomputed by separate calls in the same sequence. The
 * text functions only read the stored values and compute no averages.
 */
#include "screens/grades/KorAffNote.h"

#include <algorithm>
#include <cstdio>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorMoyennes.h"
#include "domain/grades/KorNote.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationEleveService.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/system/DateHeure.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

// Shared by the load, the statistics and the screens. The direction of the dates is not taken from
// here during a load: it arrives as the `chronologique` argument.
TOptionsAffichageNotes OptionsAffichageNotes;
// Owned elsewhere: nothing here allocates or frees it, and emptying the model replaces the
// contents while the pointer stays the same.
TypeDonneesAffNote* DonneesAffNote = nullptr;
std::function<bool()> CrochetProfilClasseAvecFacultatifs;

void InitialiserOptionsAffichageNotes() {
  OptionsAffichageNotes.MoyenneBrute = true;
  OptionsAffichageNotes.Classement = false;
  OptionsAffichageNotes.NombreNotesSupMoyenneClasse = false;
  OptionsAffichageNotes.NombreNotesSupDix = false;
}

// Each conversion is installed under the same unit name. The wrappers fix the formatting flags, so
// entry fields receive the plain form, whereas the grid's own texts pass a different last flag to
// NoteVersChaine.
void InstallerConversionsNotesEcrans() {
  TConversionsNotes& c = DonnerConversionsNotes();
  const char* unite = "KorAffNote";
  c.NoteVersChaine.Installer(unite, [](TNoteMot n) { return NoteVersChaine(n, false, false); });
  c.CoefficientVersChaine.Installer(unite, [](TNoteMot n) { return CoefficientVersChaine(n, false); });
  c.BaremeVersChaine.Installer(unite, [](TNoteMot n) { return BaremeVersChaine(n, false); });
  c.ChaineVersNote.Installer(unite, [](const std::string& s) { return ChaineVersNote(s); });
  c.ChaineVersCoefficient.Installer(unite, [](const std::string& s) { return ChaineVersCoefficient(s); });
  c.ChaineVersBareme.Installer(unite, [](const std::string& s) { return ChaineVersBareme(s); });
  c.NoteSigneeVersReel.Installer(unite, [](TNoteMot n) { return NoteSigneeVersReel(n); });
  c.NoteVersReel.Installer(unite, [](TNoteMot n) { return NoteVersReel(n); });
  // The refusal messages name a sub-service as such, and speak of several periods while the
  // whole year is selected.
  TCrochetsRefusSaisie& refus = CrochetsRefusSaisie();
  // The callback runs with the referenced service as the current record, so `sous` is filled from
  // ServiceCourant. A zero or negative number, or a table that is not open, answers false without
  // any lookup.
  refus.EstSousService.Installer(unite, [](int32_t service) {
    bool sous = false;
    if (service > 0 && TableService().Xi())
      TableService().SurReference(uint32_t(service), [&sous] { return sous = EstSousService(ServiceCourant()), true; });
    return sous;
  });
  // Read at each call, so the refusal messages follow the period selected at that moment and not
  // the one at installation.
  refus.GenreSelectionPeriodes.Installer(unite, [] { return int32_t(GenreSelectionPeriode()); });
}

namespace {

// What the model keeps of its load for the recomputations.
struct TChargementAffNote {
  // The `liens` choice of the last load. A later recomputation of one row has no such argument,
  // and without this value its averages could cover other services than the assignments shown.
  // Emptying the model does not reset it.
  bool Liens = false;
};
TChargementAffNote ChargementAffNote;

// The 1-based place of a record in key 2 of its table; 0 for none.
uint32_t RangAffNote(const TTableDomaine& table, uint32_t numero, int32_t cle = 2) {
  // A missing record or a closed table gives 0, which sorts before every real place.
  if (numero == 0 || table.Xi() == nullptr || !table.Existe(numero)) return 0;
  return DonnerPositionArticleXi(table.Xi(), numero, cle);
}

// Hundredths of a real grade word.
int64_t CentiemesAffNote(TNote n) { return int64_t{n >> 8} * 100 + (n & 0xFF); }

// The selection's dates (the school year when it has none).
void DatesSelectionAffNote(double& debut, double& fin) {
  const TDescriptionPeriode& p = DescriptionSelection();
  debut = p.Debut;
  fin = p.Fin;
  // One missing bound is enough to replace both, so a half-defined selection never mixes its own
  // date with a school-year date.
  if (debut <= 0 || fin <= 0) {
    debut = DonnerDebutAnneeScolaireClasses();
    fin = DonnerFinAnneeScolaireClasses();
  }
}

// The row carries the index of its lists, so sorting the rows leaves the store `Listes` untouched.
// The returned pointer is valid only until the store grows or is emptied.
TListesEleveAffNote* ListesDe(TypeDonneesAffNote& d, const TypeEleveAffNote& e) {
  return e.Listes < d.Listes.size() ? &d.Listes[e.Listes] : nullptr;
}

// Equal keys fall back to alphabetical place, which also orders the rows whose column has no
// usable value and which share a filler key.
bool ComparerElevesAffNote(const TypeEleveAffNote& a, const TypeEleveAffNote& b) {
  if (a.CleTri != b.CleTri) return a.CleTri < b.CleTri;
  return a.RangAlphabetique < b.RangAlphabetique;
}

// One assignment row for the current assignment, reached through `relation`.
void AjouterDevoirAffNote(TypeDonneesAffNote& d, const TArticleRelationDevoirService& relation) {
  // Precondition: the assignment is already the current record of its table, since its number and
  // fields are read from there and not from `relation`.
  const uint32_t devoir = TableDevoir().NumeroCourant();
  // An assignment reached through several relations gets one column, and the first relation met
  // supplies its service and periods.
  if (std::any_of(d.Devoirs.begin(), d.Devoirs.end(), [devoir](const TypeDevoirAffNote& x) { return x.Devoir == devoir; }))
    return;
  // No class is imposed at this stage; the same test is repeated for each cell with the student's
  // class.
  if (!ExisteServiceAvecPeriode(nullptr)) return;
  const TArticleDevoir a = DevoirCourant();
  TypeDevoirAffNote r;
  r.Devoir = devoir;
  r.ServiceDuDevoir = relation.Service;
  r.Date = a.Date;
  // The two flags exclude each other: `Bonus` counts only when `Facultatif` is set, and then it
  // decides which of the two is raised.
  r.FacultatifNote = a.Facultatif != 0 && a.Bonus == 0;
  r.FacultatifBonus = a.Facultatif != 0 && a.Bonus != 0;
  // A scale stored as 0 is read as 20, so later comparisons with half the scale never work on a
  // zero scale.
  r.Bareme = a.Bareme != 0 ? a.Bareme : NOTE_VINGT;
  r.RamenerSur20 = a.RamenerSur20 != 0;
  r.SeulementAuDessusDe10 = DonnerParametrePeriodeServiceCourant(relation.Service) != 0;
  if (d.VueAnnuelle) {
    // An assignment can belong to two periods and then marks two slots. Both period kinds share
    // the array: rank 2 of kind 1 and rank 2 of kind 2 both set DansPeriode[1], and kind 2 never
    // reaches the third slot. A zero period gets kind 0 and marks nothing.
    for (uint32_t periode : {relation.Periode, relation.SecondePeriode}) {
      const uint8_t genre = periode != 0 ? DonnerGenrePeriode(periode) : 0;
      const int32_t rang = DonnerRangPeriode(periode);
      if ((genre == 1 && rang >= 1 && rang <= 3) || (genre == 2 && rang >= 1 && rang <= 2))
        r.DansPeriode[rang - 1] = true;
    }
    // Over the year, the setting of the assignment's own period.
    TTableDomaine::TPosition position(TableRelationPeriodeService());
    // The search moves the relation table, hence the saved position above. When no relation is
    // found, the value read for the current selection stays.
    if (relation.Periode != 0 && RechercherRelationPeriodeServicePourService(relation.Periode, relation.Service))
      r.SeulementAuDessusDe10 = RelationPeriodeServiceCourante().DevoirsOptionnels != 0;
  }
  TArticleService s;
  // Only a sub-service gives a rank; otherwise it remains 0, which places the main service's
  // assignments ahead of the others when columns are grouped.
  if (LireService(relation.Service, s) && EstSousService(s)) r.RangSousMatiere = RangAffNote(TableSousMatiere(), s.Matiere);
  d.Devoirs.push_back(r);
}

void AjouterSousServiceAffNote(TypeDonneesAffNote& d, uint32_t service) {
  TArticleService s;
  if (!LireService(service, s)) return;
  // The load walks sub-services and then linked services, so the same service may come up twice;
  // the first entry is kept.
  if (std::any_of(d.SousServices.begin(), d.SousServices.end(),
                  [service](const TypeSousServiceAffNote& x) { return x.Service == service; }))
    return;
  TypeSousServiceAffNote r;
  r.Service = service;
  r.RangService = RangAffNote(TableService(), service, 3);
  // `Matiere` points into the sub-subject table for a sub-service and into the subject table
  // otherwise, so the kind must be tested before the number is used. The label below follows the
  // same choice.
  r.RangMatiere = EstSousService(s) ? RangAffNote(TableSousMatiere(), s.Matiere, 3) : RangAffNote(TableMatiere(), s.Matiere);
  r.RangProfesseur = RangAffNote(TableProfesseur(), s.Professeur);
  r.Libelle.Ecrire(EstSousService(s) ? DonnerNomSousMatiere(s.Matiere) : DonnerLibelleMatiereDeReference(s.Matiere, false));
  r.Coefficient = DonnerCoefficientSousServiceCourant(service);
  r.ArrondiClasse = DonnerArrondiClassePeriodeServiceCourant(service);
  d.SousServices.push_back(r);
}

void AjouterEleveAffNote(TypeDonneesAffNote& d, uint32_t eleve, uint32_t classe) {
  // The key is the pair, not the student alone: a student attending two classes in the selected
  // dates has two rows, each with its own grades.
  if (std::any_of(d.Eleves.begin(), d.Eleves.end(),
                  [&](const TypeEleveAffNote& e) { return e.Eleve == eleve && e.Classe == classe; }))
    return;
  TypeEleveAffNote e;
  e.Eleve = eleve;
  e.Classe = classe;
  e.RangAlphabetique = RangAffNote(TableEleve(), eleve);
  e.RangAlphabetiqueClasse = RangAffNote(TableClasse(), classe);
  e.NumeroNational = CopieArticle<TArticleEleve>(TableEleve(), eleve).INE;
  // Taken before the store grows, so it is the index of the element added on the next line: with
  // two lists already stored, the new row gets index 2.
  e.Listes = static_cast<uint32_t>(d.Listes.size());
  d.Listes.emplace_back();
  d.Eleves.push_back(e);
}

// The grade of cell (devoir, row) and its reason, computed for the student of the row.
void RemplirNotesEleveAffNote(const TypeDonneesAffNote& d, const TypeEleveAffNote& e, TListesEleveAffNote& l) {
  // Grades and reasons each receive exactly one entry per assignment, in column order, so the same
  // index serves the column, the grade and the reason. Reordering the assignments afterwards would
  // break this match.
  ReinitialiserListeNotesMoyenne(l.Notes);
  l.Motifs.clear();
  for (const TypeDevoirAffNote& devoir : d.Devoirs) {
    // The class is the one at the assignment's own date, so after a change of class each grade
    // appears in the row of the class attended that day.
    const uint32_t classe = DonnerClasseDeEleveALaDate(e.Eleve, devoir.Date);
    bool periode = false;
    {
      TTableDomaine::TPosition position(TableDevoir());
      uint32_t c = classe;
      // The period test works on the current assignment, so this assignment is read first, and the
      // position is restored when the block ends. A student without a class at that date skips the
      // lookup.
      periode = classe != 0 && LireArticleXi(TableDevoir().Xi(), devoir.Devoir) && ExisteServiceAvecPeriode(&c);
    }
    const bool concerne =
        periode && classe == e.Classe && EstEleveConcerneParService(devoir.ServiceDuDevoir, classe, devoir.Date);
    if (concerne) {
      TTableDomaine::TPosition position(TableNoteDEleve());
      const bool note = RechercherNoteDEleve(devoir.Devoir, e.Eleve);
      // The optional flags go into the cell only while the hook exists and answers true; the
      // column itself keeps them in every case.
      const bool drapeaux = note && CrochetProfilClasseAvecFacultatifs && CrochetProfilClasseAvecFacultatifs();
      // A student who is concerned but has no grade still gets a cell, holding NOTE_AUCUNE on a
      // scale of 20, as distinct from the undefined value of a cell that does not concern the
      // student.
      AjouterNoteListeNotesMoyenne(note ? static_cast<TNote>(NoteDEleveCourante().Note) : NOTE_AUCUNE, 0,
                                   drapeaux && devoir.FacultatifNote, drapeaux && devoir.FacultatifBonus,
                                   drapeaux && devoir.SeulementAuDessusDe10, note ? devoir.Bareme : NOTE_VINGT,
                                   note && devoir.RamenerSur20, l.Notes);
      l.Motifs.push_back(0);
    } else {
      AjouterNoteListeNotesMoyenne(NOTE_NON_DEFINIE, 0, false, false, false, NOTE_VINGT, false, l.Notes);
      // The class is tested first: a student with no class at the date has a false `periode` too,
      // yet gets reason 2 and not 1.
      l.Motifs.push_back(classe != e.Classe ? 2 : (!periode ? 1 : 3));
    }
  }
}

}  // namespace

void ViderDonneesNotes() {
  // The whole record is replaced, including the sort column, the teacher filter and the ranking
  // list. A load therefore starts again from sort column 0, and pointers to rows or lists taken
  // earlier become invalid.
  if (DonneesAffNote == nullptr) return;
  *DonneesAffNote = TypeDonneesAffNote{};
}

// Only this row changes. The class statistics and the sort keys must be recomputed afterwards, in
// that order. `ligne` is a display place, so it may designate another student once the rows have
// been sorted again.
void CalculerNotesEleve(std::size_t ligne) {
  if (DonneesAffNote == nullptr || DonneesAffNote->Service == 0 || ligne >= DonneesAffNote->Eleves.size()) return;
  TypeDonneesAffNote& d = *DonneesAffNote;
  TypeEleveAffNote& e = d.Eleves[ligne];
  TListesEleveAffNote* l = ListesDe(d, e);
  if (l == nullptr || !TableEleve().Existe(e.Eleve)) return;
  TTableDomaine::TPosition pEleve(TableEleve()), pService(TableService()), pDevoir(TableDevoir());
  // The grade and average routines below receive no student number; they work on the current
  // student record, which this line sets.
  LireArticleXi(TableEleve().Xi(), e.Eleve);
  RemplirNotesEleveAffNote(d, e, *l);
  // The averages count the filtered teachers' services only, as the assignments shown do.
  const std::vector<uint32_t>& professeurs = d.ProfesseursFiltres;
  if (!d.VueAnnuelle) {
    const TMoyennes m = CalculerMoyennesEleveService(d.Service, professeurs, e.Classe, true, ChargementAffNote.Liens);
    e.MoyenneBrute = m.Brute;
    e.MoyenneNette = m.Ponderee;
    // A bonus that does not apply is stored as 0, which shows as an empty cell. In the yearly view
    // the field is not touched and keeps its initial 0.
    e.Bonus = d.BonusApplicable ? DonnerBonusEleveService(e.Eleve, d.Service, PeriodeSelectionnee(), false) : 0;
  } else {
    TListeNotesMoyenne periodes;
    const TMoyennes m = CalculerMoyennesAnnuellesEleveService(d.Service, professeurs, e.Classe, &periodes);
    e.MoyenneBrute = m.Brute;
    e.MoyenneNette = m.Ponderee;
    // The yearly calculation may return fewer than three periods. With two entries, the third slot
    // is set to NOTE_AUCUNE, which also clears a value left by an earlier computation.
    for (std::size_t i = 0; i < 3; ++i)
      e.MoyennesPeriodes[i] = i < periodes.entrees.size() ? periodes.entrees[i].note : NOTE_AUCUNE;
  }
  // Rebuilt in the order of `SousServices`, so index k is the same sub-service in both lists. In
  // the yearly view there are no such columns and the list stays empty.
  ReinitialiserListeNotesMoyenne(l->MoyennesSousServices);
  for (const TypeSousServiceAffNote& s : d.SousServices) {
    const TMoyennes m = CalculerMoyennesEleveService(s.Service, professeurs, e.Classe, true, false);
    AjouterNoteListeNotesMoyenne(m.Ponderee, NOTE_UN, false, false, false, NOTE_VINGT, false, l->MoyennesSousServices);
  }
  e.CleMoyenne = DonnerCleTriNote(e.MoyenneNette);
}

// Works from the stored row values only and leaves the row order unchanged. Call it after the rows
// are up to date, and before the sort keys, since sorting by column 3 reads the counts produced
// here.
void CalculerStatistiquesClasse() {
  if (DonneesAffNote == nullptr || DonneesAffNote->Service == 0) return;
  TypeDonneesAffNote& d = *DonneesAffNote;
  // Each assignment's plain mean, on its own scale.
  for (std::size_t j = 0; j < d.Devoirs.size(); ++j) {
    TypeDevoirAffNote& devoir = d.Devoirs[j];
    TListeNotesMoyenne colonne;
    for (const TypeEleveAffNote& e : d.Eleves) {
      const TListesEleveAffNote* l = ListesDe(d, e);
      if (l == nullptr || j >= l->Notes.entrees.size()) continue;
      // The flags and scale come from the column and not from the cell, because a cell carries its
      // flags only when the class-profile hook asks for them.
      AjouterNoteListeNotesMoyenne(l->Notes.entrees[j].note, NOTE_UN, devoir.FacultatifNote, devoir.FacultatifBonus,
                                   false, devoir.Bareme, devoir.RamenerSur20, colonne);
    }
    devoir.Moyenne = CalculerMoyenne(colonne, false, NOTE_UN, NOTE_UN, 0, devoir.Bareme);
  }
  TListeNotesMoyenne brutes, nettes, periodes[3];
  for (const TypeEleveAffNote& e : d.Eleves) {
    // For an optional service, the flag goes in the bonus position of the entry and not in the
    // optional-grade position; net and period averages are treated the same way.
    AjouterNoteListeNotesMoyenne(e.MoyenneBrute, NOTE_UN, false, d.ServiceFacultatif, false, NOTE_VINGT, false, brutes);
    AjouterNoteListeNotesMoyenne(e.MoyenneNette, NOTE_UN, false, d.ServiceFacultatif, false, NOTE_VINGT, false, nettes);
    for (std::size_t i = 0; i < 3; ++i)
      AjouterNoteListeNotesMoyenne(e.MoyennesPeriodes[i], NOTE_UN, false, d.ServiceFacultatif, false, NOTE_VINGT, false,
                                   periodes[i]);
  }
  d.MoyenneBruteClasse = CalculerMoyenne(brutes, false, NOTE_UN, NOTE_UN, 0);
  // Only the net class average receives the service's class rounding setting; the raw and period
  // averages pass 0. It must be known before the threshold below is chosen.
  d.MoyenneNetteClasse =
      CalculerMoyenne(nettes, true, NOTE_UN, NOTE_UN, DonnerArrondiClassePeriodeServiceCourant(d.Service));
  for (std::size_t i = 0; i < 3; ++i) d.MoyennesClassePeriodes[i] = CalculerMoyenne(periodes[i], false, NOTE_UN, NOTE_UN, 0);
  // The ranking list: the real net averages; a rank is 1 + the number of better ones.
  ReinitialiserListeNotesMoyenne(d.ListeClassement);
  // With ranking off, the list stays empty and every rank is set to 0. Students whose net average
  // is not a real grade never enter the list.
  if (OptionsAffichageNotes.Classement) {
    for (const TypeEleveAffNote& e : d.Eleves)
      if (EstNoteReelle(e.MoyenneNette))
        AjouterNoteListeNotesMoyenne(e.MoyenneNette, NOTE_UN, false, false, false, NOTE_VINGT, false, d.ListeClassement);
    TrierListeNotesMoyenne(d.ListeClassement);
  }
  // 0x0A00 is 10.00. This is the threshold whenever the class-average option is off, even if
  // neither count option is on.
  const TNote seuil = OptionsAffichageNotes.NombreNotesSupMoyenneClasse ? d.MoyenneNetteClasse : TNote{0x0A00};
  for (TypeEleveAffNote& e : d.Eleves) {
    const TListesEleveAffNote* l = ListesDe(d, e);
    if (l == nullptr) continue;
    // These indices are compared with the column number plus one in the cell text, so they count
    // from 1.
    e.IndiceNoteHaute = DonnerIndiceMeilleureNote(l->Notes);
    e.IndiceNoteBasse = DonnerIndicePireNote(l->Notes);
    e.Rang = OptionsAffichageNotes.Classement ? static_cast<uint32_t>(DonnerRangNote(e.MoyenneNette, NOTE_VINGT, d.ListeClassement)) : 0;
    // A class without a real net average offers no threshold, and the count is then 0. The next
    // line also turns a negative result into 0.
    const int n = EstNoteReelle(seuil) ? CompterNotesDansIntervalle(l->Notes, seuil, NOTE_VINGT) : 0;
    e.NombreNotes = n > 0 ? static_cast<uint32_t>(n) : 0;
  }
}

// Column numbers shift with the number s of sub-services. Columns 0 to 5 are fixed, 6 to 5+s are
// the sub-services, the next three have a constant key, 9+s is the bonus and assignments start at
// 10+s. With s = 2, sub-services are 6 and 7, the bonus is 11 and the first assignment is 12.
void CalculerClesTriEleves() {
  if (DonneesAffNote == nullptr) return;
  TypeDonneesAffNote& d = *DonneesAffNote;
  const auto s = static_cast<int32_t>(d.SousServices.size());
  for (TypeEleveAffNote& e : d.Eleves) {
    const TListesEleveAffNote* l = ListesDe(d, e);
    const int32_t c = d.ColonneTri;
    int32_t cle = 0;
    if (c == 0) {
      cle = static_cast<int32_t>(e.RangAlphabetique);
    } else if (c == 1) {
      cle = static_cast<int32_t>(e.RangAlphabetiqueClasse);
    } else if (c == 2 || c == 4) {
      cle = DonnerCleTriNote(e.MoyenneNette);
    } else if (c == 3) {
      cle = static_cast<int32_t>(e.NombreNotes);
    } else if (c == 5) {
      cle = DonnerCleTriNote(e.MoyenneBrute);
    } else if (c < 6 + s) {
      const auto i = static_cast<std::size_t>(c - 6);
      cle = l != nullptr && i < l->MoyennesSousServices.entrees.size() ? DonnerCleTriNote(l->MoyennesSousServices.entrees[i].note)
                                                                     : 65535;
    } else if (c < 9 + s) {
      // A constant key for these three columns leaves the rows in alphabetical order.
      cle = 65535;
    } else if (c == 9 + s) {
      cle = 65535;
      if (e.Bonus != NOTE_AUCUNE) {
        // Bit 0x8000 marks a deduction and the other bits hold its size. The key is computed on
        // the size and then negated for a deduction, which is why keys are signed: 0x8132 gives
        // minus the key of 0x0132, that is 1.50.
        const bool malus = (e.Bonus & 0x8000) != 0;
        const int32_t valeur = DonnerCleTriNote(static_cast<TNote>(e.Bonus & 0x7FFF));
        cle = malus ? -valeur : valeur;
      }
    } else {
      const auto j = static_cast<std::size_t>(c - s - 10);
      // A column beyond the list, as when the number of assignments has shrunk, gives the filler
      // key rather than an invalid read.
      cle = l != nullptr && j < l->Notes.entrees.size() ? DonnerCleTriNote(l->Notes.entrees[j].note) : 65535;
    }
    e.CleTri = cle;
  }
  // Rows move here, so display places obtained earlier no longer hold. Two rows of the same
  // student can tie on both criteria, and the stable sort then keeps their previous order.
  std::stable_sort(d.Eleves.begin(), d.Eleves.end(), ComparerElevesAffNote);
}

void ChargerDonneesNotes(uint8_t genreListeAnnexe, uint32_t service, const std::vector<uint32_t>& selection,
                         bool chronologique, bool liens) {
  if (DonneesAffNote == nullptr) return;
  // Done before the service is checked, so a zero or unreadable service leaves an empty model and
  // not the previous grid.
  ViderDonneesNotes();
  TArticleService a;
  if (service == 0 || TableService().Xi() == nullptr || !LireService(service, a)) return;
  TypeDonneesAffNote& d = *DonneesAffNote;
  ChargementAffNote.Liens = liens;
  // The walks below move these tables; the guards put every position back on return.
  TTableDomaine::TPosition pService(TableService()), pEleve(TableEleve()), pDevoir(TableDevoir()),
      pClasse(TableClasse()), pGroupe(TableGroupe());
  d.Service = service;
  d.ServiceFacultatif = DonnerOptionServicePrincipal(service) != 0;
  d.SeulementAuDessusDe10 = DonnerParametrePeriodeServiceCourant(service) != 0;
  d.CoefficientNoteHaute = DonnerCoefficientMeilleureNoteCourant(service);
  d.CoefficientNoteBasse = DonnerCoefficientMoinsBonneNoteCourant(service);
  // Any coefficient other than one counts as weighted, including 0, which removes the grade from
  // the average.
  d.NoteHautePonderee = d.CoefficientNoteHaute != NOTE_UN;
  d.NoteBassePonderee = d.CoefficientNoteBasse != NOTE_UN;
  d.VueAnnuelle = GenreSelectionPeriode() <= 1;
  // The class column is for a service given to a group without a set class, where rows can come
  // from different classes.
  d.ColonneClasse = a.Groupe != 0 && a.Classe == 0;
  // For other kinds of side list the filter remains empty, and the assignments are not restricted
  // by teacher.
  if (genreListeAnnexe == 2) d.ProfesseursFiltres = selection;
  if (genreListeAnnexe == 3 && selection.size() == 1) {
    const uint32_t classe = selection.front();
    const uint8_t notation = DonnerNotationClasseDeReference(classe);
    // Notation 2 reads the values at places 4 and 5 and fixes the third at one; other notations
    // read places 1, 2 and 3.
    const uint32_t premiere = notation == 2 ? 4 : 1;
    for (uint32_t i = 0; i < 3; ++i)
      d.CoefficientsPeriodes[i] = notation == 2 && i == 2 ? NOTE_UN : DonnerValeurPeriodeDeClasse(classe, premiere + i);
    d.CoefficientsDifferents =
        d.CoefficientsPeriodes[0] != d.CoefficientsPeriodes[1] || d.CoefficientsPeriodes[0] != d.CoefficientsPeriodes[2];
  }
  // Sub-service columns.
  if (!d.VueAnnuelle && OptionsAffichageNotes.ColonnesSousServices && DonnerMoyenneDesSousServicesCourant(service) &&
      CompterSousServices(service, true, DescriptionSelection()) != 0) {
    ParcourirSousServices(service, true, DescriptionSelection(), [&d] {
      AjouterSousServiceAffNote(d, TableService().NumeroCourant());
      return false;
    });
    // Linked services are added as columns whatever the value of `liens`, which governs only
    // assignments and averages.
    ParcourirServicesLies(service, [&d] {
      AjouterSousServiceAffNote(d, TableService().NumeroCourant());
      return false;
    });
    std::stable_sort(d.SousServices.begin(), d.SousServices.end(),
                     [](const TypeSousServiceAffNote& x, const TypeSousServiceAffNote& y) {
                       // This order must be final before the rows are computed, because each row
                       // stores its sub-service averages by place.
                       return x.RangMatiere != y.RangMatiere ? x.RangMatiere < y.RangMatiere : x.RangProfesseur < y.RangProfesseur;
                     });
  }
  d.NombreSousServices = static_cast<uint32_t>(d.SousServices.size());
  // Assignments, in column order.
  TOptionsDevoirsDuService options;
  options.Professeurs = d.ProfesseursFiltres;
  options.AvecServicesLies = liens;
  ParcourirRelationsDevoirsDuService(service, options, [&d](const TArticleRelationDevoirService& r) {
    AjouterDevoirAffNote(d, r);
    return false;
  });
  const bool parSousMatiere = OptionsAffichageNotes.ColonnesSousServices;
  // With grouping on, the sub-subject rank comes first, then the date in the requested direction.
  // With grouping off, the date leads and the rank only separates assignments of the same date.
  // The cells are filled after this sort, so they follow the final columns.
  std::stable_sort(d.Devoirs.begin(), d.Devoirs.end(), [&](const TypeDevoirAffNote& x, const TypeDevoirAffNote& y) {
    const auto date = [chronologique](const TypeDevoirAffNote& p, const TypeDevoirAffNote& q) {
      return chronologique ? p.Date < q.Date : p.Date > q.Date;
    };
    if (parSousMatiere && x.RangSousMatiere != y.RangSousMatiere) return x.RangSousMatiere < y.RangSousMatiere;
    if (x.Date != y.Date) return date(x, y);
    return x.RangSousMatiere < y.RangSousMatiere;
  });
  // Students, one row per (student, class).
  double debut = 0, fin = 0;
  DatesSelectionAffNote(debut, fin);
  uint8_t notation = 0, notationGroupe = 0;
  if (a.Groupe != 0) {
    notationGroupe = CopieArticle<TArticleGroupe>(TableGroupe(), a.Groupe).Notation;
    // The class decides the notation when the service has both a class and a group; the group's
    // own is kept separately for the bonus test below.
    notation = a.Classe != 0 ? DonnerNotationClasseDeReference(a.Classe) : notationGroupe;
    ParcourirElevesDeGroupe(a.Groupe, false, debut, fin, [&] {
      const uint32_t eleve = TableEleve().NumeroCourant();
      if (a.Classe != 0) {
        // When the service names both, only group members who also belong to that class during the
        // dates get a row.
        if (EstEleveDansClasse(eleve, a.Classe, debut, fin)) AjouterEleveAffNote(d, eleve, a.Classe);
        return false;
      }
      // Without a set class, each class attended in the dates gives a row: a member who moved
      // between two classes appears twice.
      for (uint32_t classe : ListerClassesDeEleve(eleve, debut, fin)) AjouterEleveAffNote(d, eleve, classe);
      return false;
    });
  } else {
    notation = DonnerNotationClasseDeReference(a.Classe);
    ParcourirElevesDeClasse(a.Classe, false, debut, fin, [&] {
      AjouterEleveAffNote(d, TableEleve().NumeroCourant(), a.Classe);
      return false;
    });
  }
  if (GenreSelectionPeriode() >= 2 && PeriodeSelectionnee() != 0) {
    const uint8_t genre = DonnerGenrePeriode(PeriodeSelectionnee());
    // Set before the rows are computed, since they read it to decide whether to look up a bonus.
    // It stays false in the yearly view. A period of kind 0, or a group of notation 4, accepts the
    // bonus whatever the notation of the class.
    d.BonusApplicable = genre == notation || genre == 0 || notationGroupe == 4;
  }
  for (std::size_t i = 0; i < d.Eleves.size(); ++i) CalculerNotesEleve(i);
  // Sub-service class averages, on loading only.
  for (std::size_t k = 0; k < d.SousServices.size(); ++k) {
    // Recomputing one row or the class statistics does not update these averages; they keep the
    // loaded value until the next load.
    TListeNotesMoyenne moyennes;
    for (const TypeEleveAffNote& e : d.Eleves) {
      const TListesEleveAffNote* l = ListesDe(d, e);
      if (l != nullptr && k < l->MoyennesSousServices.entrees.size())
        AjouterNoteListeNotesMoyenne(l->MoyennesSousServices.entrees[k].note, NOTE_UN, false, false, false, NOTE_VINGT,
                                     false, moyennes);
    }
    d.SousServices[k].Moyenne =
        CalculerMoyenne(moyennes, true, NOTE_UN, NOTE_UN, static_cast<uint8_t>(d.SousServices[k].ArrondiClasse));
  }
  // The statistics come first because the sort keys can use the count of grades they produce.
  CalculerStatistiquesClasse();
  CalculerClesTriEleves();
}

// ---- Cell texts ----

namespace {

// A non-null result also proves that the model exists, which lets the callers below use
// `DonneesAffNote` without testing it again.
const TypeEleveAffNote* EleveAffNote(std::size_t ligne) {
  if (DonneesAffNote == nullptr || ligne >= DonneesAffNote->Eleves.size()) return nullptr;
  return &DonneesAffNote->Eleves[ligne];
}

std::string TexteNoteAffNote(TNote n) { return NoteVersChaine(n, false, true); }

std::string EntreParentheses(const std::string& texte) { return "(" + texte + ")"; }

// A net or period average shown in parentheses: an optional service, or one that counts only
// the assignments above 10, with an average of at most 10.00.
bool MoyenneEntreParentheses(TNote n) {
  // Precondition: the model exists, as is the case once a row has been found. The limit is
  // inclusive: 10.00 gives 1000 and is put in parentheses, 10.01 is not.
  const TypeDonneesAffNote& d = *DonneesAffNote;
  return (d.ServiceFacultatif || d.SeulementAuDessusDe10) && EstNoteReelle(n) && CentiemesAffNote(n) <= 1000;
}

}  // namespace

std::string DonnerNomEleveAffNote(std::size_t ligne) {
  const TypeEleveAffNote* e = EleveAffNote(ligne);
  return e != nullptr ? TexteBaseVersEcran(DonnerNomPrenomEleveDeReference(e->Eleve)) : std::string();
}

std::string DonnerNomClasseAffNote(std::size_t ligne) {
  const TypeEleveAffNote* e = EleveAffNote(ligne);
  return e != nullptr ? TexteBaseVersEcran(DonnerNomClasseDeReference(e->Classe)) : std::string();
}

std::string DonnerTexteMoyenneBrute(std::size_t ligne) {
  const TypeEleveAffNote* e = EleveAffNote(ligne);
  return e != nullptr ? TexteNoteAffNote(e->MoyenneBrute) : std::string();
}

std::string DonnerTexteMoyenneNette(std::size_t ligne) {
  const TypeEleveAffNote* e = EleveAffNote(ligne);
  if (e == nullptr) return {};
  const std::string texte = TexteNoteAffNote(e->MoyenneNette);
  // The yearly net average never takes parentheses, although the period averages beside it may.
  return MoyenneEntreParentheses(e->MoyenneNette) && !DonneesAffNote->VueAnnuelle ? EntreParentheses(texte) : texte;
}

std::string DonnerTexteMoyennePeriode(int periode, std::size_t ligne) {
  const TypeEleveAffNote* e = EleveAffNote(ligne);
  if (e == nullptr || periode < 1 || periode > 3) return {};
  const TNote n = e->MoyennesPeriodes[periode - 1];
  return MoyenneEntreParentheses(n) ? EntreParentheses(TexteNoteAffNote(n)) : TexteNoteAffNote(n);
}

std::string DonnerTexteBonus(std::size_t ligne) {
  const TypeEleveAffNote* e = EleveAffNote(ligne);
  // Zero means no bonus to show, so the cell stays empty instead of displaying a zero.
  if (e == nullptr || e->Bonus == 0) return {};
  const bool malus = (e->Bonus & 0x8000) != 0;
  // The sign bit is removed before conversion and written as a minus: 0x8132 becomes a minus
  // followed by the text of 1.50.
  return (malus ? "-" : "") + TexteNoteAffNote(static_cast<TNote>(e->Bonus & 0x7FFF));
}

TNote DonnerNoteEleve(std::size_t devoir, std::size_t ligne) {
  const TypeEleveAffNote* e = EleveAffNote(ligne);
  if (e == nullptr) return NOTE_NON_DEFINIE;
  const TListesEleveAffNote* l = ListesDe(*DonneesAffNote, *e);
  if (l == nullptr || devoir >= l->Notes.entrees.size()) return NOTE_NON_DEFINIE;
  return l->Notes.entrees[devoir].note;
}

uint8_t DonnerMotifNoteEleve(std::size_t devoir, std::size_t ligne) {
  const TypeEleveAffNote* e = EleveAffNote(ligne);
  if (e == nullptr) return 0;
  const TListesEleveAffNote* l = ListesDe(*DonneesAffNote, *e);
  // Zero is also the answer for a concerned student, so it does not prove that the cell exists;
  // DonnerNoteEleve tells the two apart with NOTE_NON_DEFINIE.
  return l != nullptr && devoir < l->Motifs.size() ? l->Motifs[devoir] : 0;
}

std::string DonnerTexteNoteEleve(std::size_t devoir, std::size_t ligne) {
  const TypeEleveAffNote* e = EleveAffNote(ligne);
  if (e == nullptr || devoir >= DonneesAffNote->Devoirs.size()) return {};
  const TypeDonneesAffNote& d = *DonneesAffNote;
  const TypeDevoirAffNote& colonne = d.Devoirs[devoir];
  const TNote n = DonnerNoteEleve(devoir, ligne);
  if (n == NOTE_NON_DEFINIE) return {};
  std::string texte = TexteNoteAffNote(n);
  // Doubling the grade compares it with half the scale without a division. On 20.00, a grade of
  // 10.00 gives 2000 against 2000 and is put in parentheses; 10.01 gives 2002 and is not.
  if (EstNoteReelle(n) && 2 * CentiemesAffNote(n) <= CentiemesAffNote(colonne.Bareme) &&
      (colonne.FacultatifBonus || colonne.SeulementAuDessusDe10))
    texte = EntreParentheses(texte);
  const auto indice = static_cast<int32_t>(devoir) + 1;
  // A best or worst grade whose coefficient is 0 does not count, and the parentheses show it. The
  // initial index -1 never matches, since `indice` starts at 1.
  if ((indice == e->IndiceNoteHaute && d.CoefficientNoteHaute == 0) ||
      (indice == e->IndiceNoteBasse && d.CoefficientNoteBasse == 0))
    texte = EntreParentheses(texte);
  return texte;
}

std::string DonnerTexteDateDevoir(std::size_t devoir) {
  if (DonneesAffNote == nullptr || devoir >= DonneesAffNote->Devoirs.size()) return {};
  const TDateDecodee date = DecoderDate(DonneesAffNote->Devoirs[devoir].Date);
  char texte[16];
  // Day and month only, each on two digits: 7 March gives 07/03 when the regional separator is a
  // slash.
  std::snprintf(texte, sizeof texte, "%02d%c%02d", static_cast<int>(date.Jour), ReglagesRegionaux().SeparateurDate,
                static_cast<int>(date.Mois));
  return texte;
}

std::string DonnerTexteMoyenneDevoir(std::size_t devoir) {
  if (DonneesAffNote == nullptr || devoir >= DonneesAffNote->Devoirs.size()) return {};
  return TexteNoteAffNote(DonneesAffNote->Devoirs[devoir].Moyenne);
}

std::string DonnerLibelleSousService(std::size_t sousService) {
  if (DonneesAffNote == nullptr || sousService >= DonneesAffNote->SousServices.size()) return {};
  // The label is stored in the database encoding and converted only here, for display.
  return TexteBaseVersEcran(DonneesAffNote->SousServices[sousService].Libelle.Lire());
}

std::string DonnerTexteCoefficientSousService(std::size_t sousService) {
  if (DonneesAffNote == nullptr || sousService >= DonneesAffNote->SousServices.size()) return {};
  return CoefficientVersChaine(DonneesAffNote->SousServices[sousService].Coefficient, false);
}

std::string DonnerTexteMoyenneSousService(std::size_t sousService) {
  if (DonneesAffNote == nullptr || sousService >= DonneesAffNote->SousServices.size()) return {};
  return TexteNoteAffNote(DonneesAffNote->SousServices[sousService].Moyenne);
}

std::string DonnerTexteMoyenneSousServiceEleve(std::size_t sousService, std::size_t ligne) {
  const TypeEleveAffNote* e = EleveAffNote(ligne);
  if (e == nullptr) return {};
  const TListesEleveAffNote* l = ListesDe(*DonneesAffNote, *e);
  // The bound is checked on the row's own list, which is filled when the row is computed.
  if (l == nullptr || sousService >= l->MoyennesSousServices.entrees.size()) return {};
  return TexteNoteAffNote(l->MoyennesSousServices.entrees[sousService].note);
}

std::string DonnerTexteMoyenneBruteClasse() {
  return DonneesAffNote != nullptr ? TexteNoteAffNote(DonneesAffNote->MoyenneBruteClasse) : std::string();
}

std::string DonnerTexteMoyenneNetteClasse() {
  return DonneesAffNote != nullptr ? TexteNoteAffNote(DonneesAffNote->MoyenneNetteClasse) : std::string();
}

std::string DonnerTexteMoyennePeriodeClasse(int periode) {
  if (DonneesAffNote == nullptr || periode < 1 || periode > 3) return {};
  // Outside the yearly view the rows hold no period averages, so these class values are computed
  // from NOTE_AUCUNE entries alone.
  return TexteNoteAffNote(DonneesAffNote->MoyennesClassePeriodes[periode - 1]);
}

}  // namespace korvale
