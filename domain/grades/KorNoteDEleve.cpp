/*
 * Student grades are one record per entry, linking a student to an assignment, and this code
 * declares their table, serves its requests and answers questions about them. Changes go through
 * the create, modify and delete routines, which act on the table's current record. Statistics of
 * an assignment depend on its grades, so bulk work makes its changes with statistics off and then
 * recomputes the assignments concerned. Whether a grade counts for a class depends on the
 * student's class at the assignment's date, found through the relation between assignment and
 * service. Initialisation must run to install the hooks by which other modules read or delete
 * grades.
 */
#include "domain/grades/KorNoteDEleve.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorReponsesGardees.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorEleve.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/NetBase.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "users/DroitsSession.h"

namespace korvale {

#define CHAMPS_NOTE_ELEVE(X)                                                              \
  X(Ident, champ::Valeur) X(Note, champ::Valeur) X(Eleve, champ::Reference(".ELE").Effacer()) \
      X(Devoir, champ::Reference(".DEV").Effacer())
KORVALE_CHAMPS_TABLE(ChampNoteDEleve, TArticleNoteDEleve, CHAMPS_NOTE_ELEVE)
#undef CHAMPS_NOTE_ELEVE

namespace {
namespace CNE = ChampNoteDEleve;
using ANE = TArticleNoteDEleve;

// Serves both as an upper bound that excludes no date and as the answer when no earliest
// assignment is found.
constexpr double FIN_DES_DATES = 9.223372036854775808e18;  // 2^63

// The places must add up to the declared record size: here 2 + 2 + 4 + 4 = 12 bytes, and 4 more
// for the ident in the layout below, 16.
constexpr TPlaceFichier PLACES_NOTE_12[] = {{CNE::Note}, Bourrage(2), {CNE::Eleve}, {CNE::Devoir}};
constexpr TPlaceFichier PLACES_NOTE[] = {{CNE::Ident}, {CNE::Note}, Bourrage(2), {CNE::Eleve}, {CNE::Devoir}};
// A record of the 12-byte layout has no ident: it takes the counter's next one.
bool CompleterNote12(const uint8_t*, uint8_t* memoire) {
  reinterpret_cast<ANE*>(memoire)->Ident = uint32_t(++TableNoteDEleve().Compteur());
  return true;
}
constexpr TDispositionFichier DISPOSITIONS_NOTE[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 12, .Places = PLACES_NOTE_12, .Completer = CompleterNote12},
    {.Taille = 16, .Places = PLACES_NOTE}};
// Searches below name these as key 2 (assignment first) and key 3 (student first). The leading
// segment must remain the field that NumerosParChamp filters on, and a change of order here must
// be followed there.
constexpr TCleTable CLES_NOTE[] = {
    {true, {KORVALE_SEGMENT(ANE, Devoir, ComparerCardinaux), KORVALE_SEGMENT(ANE, Eleve, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(ANE, Eleve, ComparerCardinaux), KORVALE_SEGMENT(ANE, Devoir, ComparerCardinaux)}}};

// 0x0100: grade (2 bytes, 2 unused), the student's and the assignment's idents, the statistics
// flag (1 byte, 3 unused).
constexpr TChampRequete LU_CREATION_NOTE[] = {lu::Mot,   lu::Bourrage(2), lu::Reference(".ELE"), lu::Reference(".DEV"),
                                              lu::Octet, lu::Bourrage(3)};
constexpr TChampRequete LU_VALEUR_NOTE[] = {lu::Mot, lu::Octet, lu::Bourrage(1)};
constexpr TChampRequete LU_SUPPRESSION_NOTE[] = {lu::Octet};

// 0x0101: a count, then that many 12-byte entries (grade, 2 unused, student ident, assignment
// ident); a count above the buffer's 5,000 or running past the data writes nothing.
bool SaisirNotesRecues(TContexteRequete& r) {
  TLecteurOctets& l = r.Lecteur();
  const uint32_t nombre = l.U32();
  // The count is checked before the vector is allocated. Dividing the remaining bytes by 12 avoids
  // the overflow that multiplying a huge count could cause.
  if (!l.Ok() || nombre > NOTES_SAISIES_MAX || nombre > l.Reste() / 12) return false;
  std::vector<TSaisieNote> saisies(nombre);
  for (TSaisieNote& s : saisies) {
    s.Note = l.U16();
    // Steps over the two unused bytes so that the idents are read at their place.
    l.U16();
    s.Eleve = TableEleve().DonnerReference(l.U32());
    s.Devoir = DonnerReferenceDevoir(l.U32());
  }
  // All entries are read before the first write, so a failed read changes no grade.
  return l.Ok() && SaisirNotesDEleves(saisies);
}

constexpr TRequeteTable REQUETES_NOTE[] = {
    {0x0100, LU_CREATION_NOTE,
     [](TContexteRequete& r) {
       // Both references must be found before the creation is tried; otherwise the request fails
       // without entering CreerNoteDEleve.
       return r.Reference(2) != 0 && r.Reference(3) != 0 &&
              CreerNoteDEleve(r.U16(0), r.Reference(2), r.Reference(3), r.U8(4) != 0);
     }},
    {0x0101, {}, SaisirNotesRecues},
    {0x0201, LU_VALEUR_NOTE, [](TContexteRequete& r) { return ModifierValeurNoteDEleve(r.U16(0), r.U8(1) != 0); },
     TFormeRequete::Parametre},
    {0x0300, LU_SUPPRESSION_NOTE, [](TContexteRequete& r) { return SupprimerNoteDEleve(r.U8(0) != 0); },
     TFormeRequete::Parametre},
    {0x0301, {}, RoutineFaite<SupprimerToutesNotesDEleve>}};

// The student's class at the assignment's date has a relation of the assignment (made current).
bool PositionnerRelationPourEleve(uint32_t devoir, uint32_t eleve) {
  // The class is taken at the assignment's date, not today's: a student who has changed class
  // since is still matched with the class he was in. The relation found stays current, so a caller
  // that must not disturb that table holds its position first.
  const double date = CopieArticle<TArticleDevoir>(TableDevoir(), devoir).Date;
  const uint32_t classe = DonnerClasseDeEleveALaDate(eleve, date);
  return classe != 0 && PositionnerRelationDuDevoirPourClasse(devoir, classe);
}
// The student's relation of the assignment: none, open, or in a period closed to grade entry.
enum class TRelationEleve { Aucune, Ouverte, Verrouillee };
TRelationEleve RelationPourEleve(uint32_t devoir, uint32_t eleve) {
  // The lock is read from the current relation while this guard is alive; the caller's relation
  // comes back on return.
  TTableDomaine::TPosition position(TableRelationDevoirService());
  if (eleve == 0 || devoir == 0 || !PositionnerRelationPourEleve(devoir, eleve)) return TRelationEleve::Aucune;
  return EstRelationVerrouillee(RelationDevoirServiceCourante()) ? TRelationEleve::Verrouillee
                                                                  : TRelationEleve::Ouverte;
}
// A relation in a closed period still ties the grade, so both open and locked count.
bool EstNoteRattachee(const ANE& n) { return RelationPourEleve(n.Devoir, n.Eleve) != TRelationEleve::Aucune; }
// A base opened in repair mode keeps only the grades tied to a relation of their assignment.
bool GarderNoteLue(const uint8_t* article) {
  // Outside repair mode the first test accepts the record without looking for its relation.
  return !EstBaseEnOperation(OP_Reparation) || EstNoteRattachee(ArticleDeOctets<ANE>(article));
}
void ApresChargementNote() { SupprimerNotesSansDevoir(); }
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_NOTE_ELEVE = {.Extension = ".NOE",
                                                             .Code = 51,
                                                             .Compteur = 47,
                                                             .Famille = 0x38,
                                                             .TailleMemoire = sizeof(ANE),
                                                             .Champs = CNE::CHAMPS,
                                                             .Dispositions = DISPOSITIONS_NOTE,
                                                             .Cles = CLES_NOTE,
                                                             .ApresChargement = ApresChargementNote,
                                                             .GarderMonoFichier = GarderNoteLue,
                                                             .Requetes = REQUETES_NOTE};
// Checked at compile time, so a description the check rejects stops the build instead of failing
// when the table is registered.
static_assert(EstDescriptionValide(DESCRIPTION_NOTE_ELEVE));

namespace {

// Guard for routines that read both a grade and its assignment's date; they answer empty, zero or
// false when a table is absent.
bool TablesPresentes() { return TableNoteDEleve().Xi() != nullptr && TableDevoir().Xi() != nullptr; }
// The numbers are gathered before the walk, which lets callers delete grades while going through
// them.
std::vector<uint32_t> NotesDe(uint32_t devoir) { return NumerosParChamp(TableNoteDEleve(), 2, &ANE::Devoir, devoir); }
std::vector<uint32_t> NotesDeEleve(uint32_t eleve) {
  return NumerosParChamp(TableNoteDEleve(), 3, &ANE::Eleve, eleve);
}
double DateDevoir(uint32_t devoir) { return CopieArticle<TArticleDevoir>(TableDevoir(), devoir).Date; }

// Deletes, without statistics, the grades of `numeros` that `viser` accepts; then computes each
// assignment touched once.
void SupprimerNotesPuisRecalculer(const std::vector<uint32_t>& numeros, const std::function<bool(const ANE&)>& viser) {
  std::set<uint32_t> devoirs;
  TableNoteDEleve().ParcourirNumeros(numeros, [&] {
    // A copy, because the deletion below removes the current record.
    const ANE n = NoteDEleveCourante();
    if (!viser(n)) return false;
    devoirs.insert(uint32_t{n.Devoir});
    // The comma discards the deletion's answer and returns false, so a refused deletion does not
    // end the walk.
    return SupprimerNoteDEleve(false), false;
  });
  // Three deletions spread over two assignments cost two computations, made once the grades are
  // gone.
  for (uint32_t d : devoirs) RecalculerStatistiquesDevoir(d);
}

// The date of the graded assignments of the student (in `groupe`'s services when given) that
// is the latest at or before `limite`, or the earliest at or after it.
double DateExtremeEleve(uint32_t eleve, uint32_t groupe, double limite, bool derniere) {
  // The starting value is also the answer when nothing fits: 0 for the latest, FIN_DES_DATES for
  // the earliest.
  double date = derniere ? 0 : FIN_DES_DATES;
  if (!TablesPresentes()) return date;
  for (uint32_t numero : NotesDeEleve(eleve)) {
    const ANE n = CopieArticle<ANE>(TableNoteDEleve(), numero);
    if (!TableDevoir().Existe(n.Devoir)) continue;
    const double d = DateDevoir(n.Devoir);
    // Skips dates beyond the limit or no better than the one held. With dates 80, 95, 110, the
    // latest up to 100 takes 80, then 95, and refuses 110; the earliest from 90 refuses 80, takes
    // 95 and refuses 110.
    if (derniere ? (d > limite || d <= date) : (d < limite || d >= date)) continue;
    // The group is tested last, so the relation and service are looked up just for dates that
    // would improve the answer.
    if (groupe != 0) {
      // Scoped to this block, so the relation table's position comes back on `continue` as well.
      TTableDomaine::TPosition position(TableRelationDevoirService());
      TArticleService s{};
      if (!PositionnerRelationPourEleve(n.Devoir, eleve) ||
          !LireService(RelationDevoirServiceCourante().Service, s) || s.Groupe != groupe)
        continue;
    }
    date = d;
  }
  return date;
}

// The report cards' condition on the current assignment: the student's class at its date
// (`*classe` unless 0) has a relation of it in the selected period; the student's grade there.
// The same for assignment `devoir` of date `date`, the student's kept facts in `garde`.
bool NoteDuDevoirDansClasse(TEleveGarde& garde, uint32_t devoir, double date, uint32_t* classe, TNote& note) {
  const uint32_t c = garde.ClasseALaDate(date);
  // A null `classe` or a zero in it accepts whatever class the student had at that date; another
  // value must match it.
  if (c == 0 || (classe != nullptr && *classe != 0 && *classe != c)) return false;
  // A copy is passed because the call takes a pointer; the class reported to the caller stays the
  // one found above.
  uint32_t k = c;
  if (!ExisteServiceAvecPeriodeDuDevoir(devoir, date, &k)) return false;
  int16_t valeur = 0;
  if (!garde.Note(devoir, valeur)) return false;
  // The stored signed value goes back to the unsigned word: -3 becomes 0xFFFD, the absent code.
  // `note` and `*classe` are written after the last test, so a refusal leaves both as they were.
  note = TNote(valeur);
  if (classe != nullptr) *classe = c;
  return true;
}
bool NoteDansClasse(uint32_t eleve, uint32_t* classe, TNote& note) {
  // The question is about the current assignment, so the caller must have positioned the
  // assignment table.
  if (!TablesPresentes() || TableDevoir().NumeroCourant() == 0) return false;
  TEleveGarde garde(eleve);
  return NoteDuDevoirDansClasse(garde, TableDevoir().NumeroCourant(), DevoirCourant().Date, classe, note);
}

// A teacher's file: the grades of the marked assignments of the connected teacher's services,
// for students whose class has a relation of the assignment outside the closed periods; each
// assignment met is computed once at the end.
void LireNotesFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  TTableDomaine& t = TableNoteDEleve();
  const uint32_t professeur = DonnerProfesseurConnecte();
  std::vector<uint32_t> devoirs;
  t.LireArticlesMonoFichier(flux, nombre, version, [&](const uint8_t* article, uint32_t) {
    const ANE lu = ArticleDeOctets<ANE>(article);
    if (lu.Devoir == 0 || lu.Eleve == 0) return;
    uint32_t service = CopieArticle<TArticleDevoir>(TableDevoir(), lu.Devoir).Service;
    // An assignment without a service of its own takes the first one linked to it: returning true
    // ends the walk at once.
    if (service == 0)
      ParcourirServicesDuDevoir(lu.Devoir, [&] { return service = TableService().NumeroCourant(), true; });
    if (!EstProfesseurDuService(professeur, service)) return;
    // Noted before the tests on the relation and the mark, so an assignment of this teacher is
    // recomputed even if none of its grades is accepted.
    if (const uint32_t d = lu.Devoir; std::find(devoirs.begin(), devoirs.end(), d) == devoirs.end()) devoirs.push_back(d);
    if (RelationPourEleve(lu.Devoir, lu.Eleve) == TRelationEleve::Ouverte &&
        CopieArticle<TArticleDevoir>(TableDevoir(), lu.Devoir).MarqueFichierProfesseur != 0) {
      // Creating a grade moves the table's current record while the stream is still being read
      // into the same table; the guard puts it back.
      TTableDomaine::TPosition position(t);
      // Statistics are off here because the loop at the end computes them once per assignment.
      CreerNoteDEleve(TNote(lu.Note), lu.Eleve, lu.Devoir, false);
    }
  });
  for (uint32_t d : devoirs) RecalculerStatistiquesDevoir(d);
}

}  // namespace

KORVALE_DEFINIR_ALIAS(ALIAS_NOTE_D_ELEVE, TableNoteDEleve, DESCRIPTION_NOTE_ELEVE, CNE)

void InitialiserNoteDEleve() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_NOTE_ELEVE);
  // A stream read: a teacher's file is merged; any other read recomputes every assignment.
  TTableMonoFichier forme = t.FormeMonoFichier();
  // The capture takes the default reader before the new one is stored, so `defaut` calls the
  // former reader and not this lambda.
  forme.Lire = [defaut = forme.Lire](TFlux& flux, int32_t nombre, const TypeVersion& version) {
    if (EstModeFichierProfesseur()) {
      LireNotesFichierProfesseur(flux, nombre, version);
      return;
    }
    defaut(flux, nombre, version);
    // Comes after the default read, since the statistics are drawn from the grades just loaded.
    RecalculerStatistiquesTousDevoirs();
  };
  EnregistrerTableMonoFichier(DESCRIPTION_NOTE_ELEVE.Extension, std::move(forme));
  DonnerServicesDomaineBase().ApresConversion.Enregistrer("KorNoteDEleve", [](int32_t indice) {
    // Makes the converted base current for the cleaning, and gives the former one back when the
    // hook ends.
    TIndiceBaseTemporaire courante(indice);
    if (TablesPresentes()) SupprimerNotesSansDevoir();
  });

  TCrochetsDevoir& d = CrochetsDevoir();
  d.NotesDuDevoir.Installer("KorNoteDEleve", [](uint32_t devoir) {
    const std::vector<TNote> notes = NotesDuDevoir(devoir);
    // Widths and bits are the same: special codes travel as 0xFFF9 and above, and the receiver
    // must tell them apart.
    return std::vector<uint16_t>(notes.begin(), notes.end());
  });
  d.SupprimerNotes.Enregistrer("KorNoteDEleve", [](uint32_t devoir) {
    // No statistics are computed here; the same holds for the other hooks that act on one
    // assignment, so a caller that keeps the assignment has to recompute it.
    if (TablesPresentes()) TableNoteDEleve().ParcourirNumeros(NotesDe(devoir), [] { return SupprimerNoteDEleve(false), false; });
  });
  d.SupprimerNotesDeClasse.Enregistrer("KorNoteDEleve", [](uint32_t devoir, uint32_t classe) {
    if (!TablesPresentes()) return;
    const double date = DateDevoir(devoir);
    TableNoteDEleve().ParcourirNumeros(NotesDe(devoir), [&] {
      // Compares the class the student had on the assignment's date, so grades of students who
      // joined or left later follow the class of that day.
      if (DonnerClasseDeEleveALaDate(NoteDEleveCourante().Eleve, date) == classe) SupprimerNoteDEleve(false);
      return false;
    });
  });
  d.PlafonnerNotes.Enregistrer("KorNoteDEleve", [](uint32_t devoir, uint16_t bareme) {
    if (!TablesPresentes()) return;
    TableNoteDEleve().ParcourirNumeros(NotesDe(devoir), [&] {
      const TNote n = TNote(NoteDEleveCourante().Note);
      // Codes are numerically above any scale, so without the first test an absent student would
      // receive the full mark. With a new scale of 10.00, a grade of 14.50 becomes 10.00.
      if (EstNoteReelle(n) && n > bareme) ModifierValeurNoteDEleve(bareme, false);
      return false;
    });
  });

  d.SupprimerNotesHorsPeriodesCloses.Enregistrer("KorNoteDEleve", [](uint32_t devoir) {
    if (!TablesPresentes()) return;
    TableNoteDEleve().ParcourirNumeros(NotesDe(devoir), [&] {
      // Grades with an open relation or with none at all are deleted; those in a closed period
      // stay.
      if (RelationPourEleve(devoir, NoteDEleveCourante().Eleve) != TRelationEleve::Verrouillee)
        SupprimerNoteDEleve(false);
      return false;
    });
  });
  CrochetsRelationClasseEleve().CompterNotesEleveEntreDates.Installer("KorNoteDEleve", CompterNotesEleveEntreDates);
  CrochetsRelationClasseEleve().SupprimerNotesEleveEntreDates.Enregistrer(
      "KorNoteDEleve", [](uint32_t eleve, double debut, double fin) {
        if (!TablesPresentes()) return;
        SupprimerNotesPuisRecalculer(NotesDeEleve(eleve), [&](const ANE& n) {
          // A grade whose assignment no longer exists has no date to compare, so it is kept.
          if (!TableDevoir().Existe(n.Devoir)) return false;
          const double date = DateDevoir(n.Devoir);
          // Both ends are included.
          return debut <= date && date <= fin;
        });
      });
  CrochetsRelationGroupeEleve().SupprimerNotesEleveDansGroupe.Enregistrer(
      "KorNoteDEleve", [](uint32_t eleve, uint32_t groupe, double debut, double fin) {
        if (!TablesPresentes()) return;
        SupprimerNotesPuisRecalculer(NotesDeEleve(eleve), [&](const ANE& n) {
          if (!TableDevoir().Existe(n.Devoir)) return false;
          const double date = DateDevoir(n.Devoir);
          if (date < debut || date > fin) return false;
          // The relation is made current to reach its service; the guard gives the former position
          // back for each grade examined.
          TTableDomaine::TPosition position(TableRelationDevoirService());
          TArticleService s{};
          return PositionnerRelationPourEleve(n.Devoir, eleve) &&
                 LireService(RelationDevoirServiceCourante().Service, s) && s.Groupe == groupe;
        });
      });
  // FIN_DES_DATES as the limit means no upper bound; the answer is 0 for a student without graded
  // assignments.
  ServicesEleve().DateDernierDevoirEleve.Installer(
      "KorNoteDEleve", [](uint32_t eleve) { return DonnerDateDernierDevoirEleve(eleve, FIN_DES_DATES); });
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorNoteDEleve", [](uint32_t eleve, bool historique) {
    // With `historique` set the grades are kept. Otherwise they go with statistics on, since their
    // assignments remain.
    if (!historique && TablesPresentes()) SupprimerNotesDeEleve(eleve, true);
  });
}

bool RechercherNoteDEleve(uint32_t devoir, uint32_t eleve) {
  ANE modele{};
  modele.Devoir = devoir;
  modele.Eleve = eleve;
  // The two fields of the model are the whole of key 2. On success the grade found becomes the
  // current record, which callers then modify or delete, so they hold the table's position if they
  // need it.
  return TableNoteDEleve().Xi() != nullptr && TableNoteDEleve().Rechercher(2, OctetsArticle(modele));
}

bool CreerNoteDEleve(TNote note, uint32_t eleve, uint32_t devoir, bool statistiques) {
  TTableDomaine& t = TableNoteDEleve();
  TTraitementEnCours traitement(t.CodeRequete(0x0100));
  TModificationBase modification;
  t.MettreAJourCompteur();
  bool succes = false;
  // Both records must exist, so that no grade is created pointing at nothing. A failed test still
  // reaches the reply below.
  if (eleve != 0 && devoir != 0 && TableEleve().Existe(eleve) && TableDevoir().Existe(devoir)) {
    ANE a{};
    a.Note = int16_t(note);
    a.Eleve = eleve;
    a.Devoir = devoir;
    succes = t.Creer(OctetsArticle(a), 0x0100);
    if (succes && statistiques) {
      // Keeps the new grade current while the statistics are computed, for the reply and for the
      // caller.
      TTableDomaine::TPosition position(t);
      RecalculerStatistiquesDevoir(devoir);
    }
  }
  // Sent on failure too, so the requester gets an answer either way.
  t.RepondreCreation(succes, 0x0100);
  return succes;
}

bool SaisirNotesDEleves(const std::vector<TSaisieNote>& saisies) {
  TTableDomaine& t = TableNoteDEleve();
  TTraitementEnCours traitement(t.CodeRequete(0x0101));
  TModificationBase modification;
  std::vector<uint32_t> devoirs;
  bool succes = false;
  for (const TSaisieNote& s : saisies) {
    if (s.Eleve != 0 && s.Devoir != 0 && TableEleve().Existe(s.Eleve) && TableDevoir().Existe(s.Devoir)) {
      // The search moves the current grade, and so do the branches after it; each entry gives the
      // position back before the next.
      TTableDomaine::TPosition position(t);
      // An entry creates the missing grade; for an existing one, NOTE_AUCUNE deletes it and any
      // other value replaces it.
      if (!RechercherNoteDEleve(s.Devoir, s.Eleve))
        CreerNoteDEleve(s.Note, s.Eleve, s.Devoir, false);
      else if (s.Note == NOTE_AUCUNE)
        SupprimerNoteDEleve(false);
      else
        ModifierValeurNoteDEleve(s.Note, false);
      // One entry with an existing student and assignment is enough for success, even if the value
      // was already the same.
      succes = true;
    }
    if (const uint32_t d = s.Devoir; std::find(devoirs.begin(), devoirs.end(), d) == devoirs.end()) devoirs.push_back(d);
  }
  // Runs after the last write: thirty grades typed for one assignment cost one computation, not
  // thirty.
  for (uint32_t d : devoirs) RecalculerStatistiquesDevoir(d);
  // The 4 bytes after the success byte: the file position of the table's current record.
  uint8_t position[4] = {};
  if (t.Xi() != nullptr) std::memcpy(position, t.Xi(), 4);
  EnvoyerReponseRequete(t.CodeRequete(0x0101), succes ? 1 : 0, 4, position, false);
  return succes;
}

bool ModifierValeurNoteDEleve(TNote note, bool statistiques) {
  TTableDomaine& t = TableNoteDEleve();
  // An unchanged value answers false before any request is opened, so false does not always mean a
  // failure.
  if (TNote(NoteDEleveCourante().Note) == note) return false;
  TTraitementEnCours traitement(t.CodeRequete(0x0201));
  const int16_t valeur = int16_t(note);
  if (!t.ModifierChamp(CNE::Note, &valeur, 0x0201)) return false;
  if (statistiques) {
    // The recomputation may move through the grades; the guard leaves the modified one current.
    TTableDomaine::TPosition position(t);
    RecalculerStatistiquesDevoir(NoteDEleveCourante().Devoir);
  }
  return true;
}

bool SupprimerNoteDEleve(bool statistiques) {
  TTableDomaine& t = TableNoteDEleve();
  if (t.Xi() == nullptr || t.NumeroCourant() == 0) return false;
  TTraitementEnCours traitement(t.CodeRequete(0x0300));
  // Read before the deletion, after which the current record can no longer tell its assignment.
  const uint32_t devoir = NoteDEleveCourante().Devoir;
  t.Supprimer();
  // Computed after the deletion so that the removed grade no longer counts.
  if (statistiques) RecalculerStatistiquesDevoir(devoir);
  return true;
}

void SupprimerToutesNotesDEleve() {
  TTableDomaine& t = TableNoteDEleve();
  TTraitementEnCours traitement(t.CodeRequete(0x0301));
  TModificationBase modification;
  // Walks a list of numbers taken beforehand and deletes one record at a time, leaving the
  // statistics to the single pass below.
  t.ParcourirNumeros(t.Numeros(), [] { return SupprimerNoteDEleve(false), false; });
  RecalculerStatistiquesTousDevoirs();
}
void SupprimerNotesDeEleve(uint32_t eleve, bool statistiques) {
  // With `statistiques` set, each deletion recomputes its assignment at once, unlike the grouped
  // deletions above.
  TableNoteDEleve().ParcourirNumeros(NotesDeEleve(eleve), [&] { return SupprimerNoteDEleve(statistiques), false; });
}
void SupprimerNotesSansDevoir() {
  TTableDomaine& t = TableNoteDEleve();
  // Assignment 0 marks a grade tied to none. Statistics stay off, as there is no assignment to
  // compute.
  t.ParcourirNumeros(NotesDe(0), [] { return SupprimerNoteDEleve(false), false; });
}

bool ParcourirNotesDuDevoirAvecEleve(uint32_t devoir, const std::function<bool()>& traitement) {
  return ParcourirNotesDuDevoir(devoir, [&] { return TableEleve().SurReference(NoteDEleveCourante().Eleve, traitement); });
}
bool ParcourirNotesEleveEntreDates(uint32_t eleve, double debut, double fin, const std::function<bool()>& traitement) {
  // An end date of 0 is an empty span, not an open one; FIN_DES_DATES is the open end.
  if (fin == 0 || !TablesPresentes()) return false;
  return ParcourirNotesDeEleve(eleve, [&] {
    return TableDevoir().SurReference(NoteDEleveCourante().Devoir, [&] {
      const double d = DevoirCourant().Date;
      // A date outside the span gives false, which continues the walk; inside it, the answer of
      // `traitement` decides whether to stop.
      return debut <= d && d <= fin && traitement();
    });
  });
}
uint32_t CompterNotesDuDevoir(uint32_t devoir) {
  return TableNoteDEleve().Xi() != nullptr ? uint32_t(NotesDe(devoir).size()) : 0;
}
uint32_t CompterNotesDeProfesseur(uint32_t professeur) {
  // A set, so that an assignment met more than once in the teacher's walk has its grades counted
  // once.
  std::set<uint32_t> devoirs;
  ParcourirDevoirsDeProfesseur(professeur, [&] { return devoirs.insert(TableDevoir().NumeroCourant()), false; });
  uint32_t n = 0;
  for (uint32_t d : devoirs) n += CompterNotesDuDevoir(d);
  return n;
}
uint32_t CompterNotesEleveEntreDates(uint32_t eleve, double debut, double fin) {
  if (TableNoteDEleve().Xi() == nullptr) return 0;
  // The whole span counts every grade, those of an undated or vanished assignment too.
  if (debut <= 0 && fin >= FIN_DES_DATES) return uint32_t(NotesDeEleve(eleve).size());
  uint32_t n = 0;
  ParcourirNotesEleveEntreDates(eleve, debut, fin, [&] { return ++n, false; });
  return n;
}
uint32_t NombreDevoirsNotesEleveService(uint32_t service, uint32_t eleve, const TOptionsDevoirsDuService& options,
                                        uint32_t classe) {
  if (TableNoteDEleve().Xi() == nullptr) return 0;
  uint32_t n = 0;
  ParcourirDevoirsDuService(service, options, [&] {
    const uint32_t devoir = TableDevoir().NumeroCourant();
    // The search below moves the current grade; the guard is taken per assignment and gives the
    // caller's grade back.
    TTableDomaine::TPosition position(TableNoteDEleve());
    // Class 0 accepts the grade whatever the student's class was. Special codes count as grades
    // here.
    if (RechercherNoteDEleve(devoir, eleve) &&
        (classe == 0 || DonnerClasseDeEleveALaDate(eleve, DateDevoir(devoir)) == classe))
      ++n;
    return false;
  });
  return n;
}
std::vector<TNote> NotesDuDevoir(uint32_t devoir) {
  std::vector<TNote> notes;
  if (TableNoteDEleve().Xi() == nullptr) return notes;
  // Codes are included along with real grades, in the order of the assignment key.
  for (uint32_t numero : NotesDe(devoir)) notes.push_back(TNote(CopieArticle<ANE>(TableNoteDEleve(), numero).Note));
  return notes;
}

bool EleveADesNotesDuDevoir(uint32_t eleve) {
  // A null argument sets no class, unlike NoteDansClasse, which requires the student's own class
  // to have the relation.
  if (!TablesPresentes() || !ExisteServiceAvecPeriode(nullptr)) return false;
  TTableDomaine::TPosition position(TableNoteDEleve());
  return RechercherNoteDEleve(TableDevoir().NumeroCourant(), eleve);
}
bool EleveADesNotesDuDevoirDansClasse(uint32_t eleve, uint32_t* classe) {
  TNote note = 0;
  // `classe` works both ways: a zero accepts any class and receives the one found when the answer
  // is true.
  return NoteDansClasse(eleve, classe, note);
}
bool DonnerNoteDuDevoirDansClasse(uint32_t eleve, uint32_t classe, TNote& note) {
  // The address is that of the parameter's own copy, so the caller's class does not change.
  return NoteDansClasse(eleve, &classe, note);
}
TNotesDevoirsDansClasse::TNotesDevoirsDansClasse(uint32_t eleve, uint32_t classe)
    : garde_(eleve), classe_(classe), tables_(TablesPresentes()) {}
bool TNotesDevoirsDansClasse::Donner(uint32_t devoir, const TArticleDevoir& article, TNote& note) {
  // Renewed at each call because the test writes the class it finds: with `classe_` at 0, the
  // first answer would otherwise restrict the following assignments to that class.
  uint32_t classe = classe_;
  return tables_ && devoir != 0 && NoteDuDevoirDansClasse(garde_, devoir, article.Date, &classe, note);
}
bool EleveANoteReelleDuDevoir(uint32_t eleve) {
  TNote note = 0;
  // A code such as absent is a grade on record but not a real one, so it answers false.
  return NoteDansClasse(eleve, nullptr, note) && EstNoteReelle(note);
}
bool EleveANoteCodeAuDevoir(uint32_t eleve, TNote code) {
  TNote note = 0;
  return NoteDansClasse(eleve, nullptr, note) && note == code;
}
bool EstEleveDeLaClasseALaDateDuDevoir(uint32_t classe) {
  const ANE n = NoteDEleveCourante();
  // Existence is tested before the date is read, and class 0 is refused because it would match a
  // student who had no class that day.
  return TableDevoir().Existe(n.Devoir) && classe != 0 && DonnerClasseDeEleveALaDate(n.Eleve, DateDevoir(n.Devoir)) == classe;
}

double DonnerDateDernierDevoirEleve(uint32_t eleve, double limite) { return DateExtremeEleve(eleve, 0, limite, true); }
double DonnerDatePremierDevoirEleve(uint32_t eleve, double limite) { return DateExtremeEleve(eleve, 0, limite, false); }
double DonnerDateDernierDevoirEleveDuGroupe(uint32_t eleve, uint32_t groupe, double limite) {
  // Group 0 is answered here because DateExtremeEleve takes it as no group filter and would search
  // the student's whole record.
  return groupe == 0 ? 0 : DateExtremeEleve(eleve, groupe, limite, true);
}
double DonnerDatePremierDevoirEleveDuGroupe(uint32_t eleve, uint32_t groupe, double limite) {
  // Answers as if nothing was found, which for an earliest date is FIN_DES_DATES and not 0.
  return groupe == 0 ? FIN_DES_DATES : DateExtremeEleve(eleve, groupe, limite, false);
}

}  // namespace korvale
