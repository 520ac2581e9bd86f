/*
 * Keeps absences and latenesses as records with start and end dates, both kinds in one table told
 * apart by `Genre`. It describes their file and request formats, creates, cuts and merges them,
 * and counts half-days over the base's morning and afternoon time ranges. The single field
 * `Mesure` holds minutes for a lateness and half-days otherwise, and a reason number means
 * something only with its kind. Many routines act on the current record or the current student, so
 * callers position these first. After a load, hooks convert the data between places and dates
 * according to how the base keeps its attendance.
 */
#include "domain/schoollife/KorAbsenceDatee.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorSequenceAbsence.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorAbsenceCalendrier.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

// `Motif` is declared as a plain value, not as a reference like `Eleve`, because the table it
// points into depends on the record's `Genre`.
#define CHAMPS_ABSENCE_DATEE(X)                                                                  \
  X(Ident, champ::Valeur) X(Eleve, champ::Reference(".ELE").Effacer()) X(Motif, champ::Valeur)             \
  X(Debut, champ::Valeur) X(Fin, champ::Valeur) X(Genre, champ::Valeur) X(Mesure, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampAbsenceDatee, TArticleAbsenceDatee, CHAMPS_ABSENCE_DATEE)
#undef CHAMPS_ABSENCE_DATEE

namespace {
namespace CAD = ChampAbsenceDatee;

// Any kind other than a lateness falls back to the absence reasons.
const char* ExtensionMotif(uint8_t genre) { return genre == GENRE_RETARD_DATE ? ".MOR" : ".MOS"; }

// Every field but the reason, whose ident the converters translate in the table of its kind.
inline constexpr TPlaceFichier PLACES_ABSENCE_DATEE[] = {{CAD::Ident}, {CAD::Eleve}, Bourrage(8),  {CAD::Debut},
                                                         {CAD::Fin},   {CAD::Genre}, Bourrage(3), {CAD::Mesure}};
// The 8 skipped bytes begin at offset 8, after two fields of 4 bytes. The converters below read
// and write the reason ident in the first 4 of them.
inline constexpr TDispositionFichier DISPOSITION_CHAMPS_ABSENCE_DATEE = {.Taille = TAILLE_FICHIER_ABSENCE_DATEE,
                                                                         .Places = PLACES_ABSENCE_DATEE};
// The general conversion comes first, because it fills in `Genre`, which is needed to choose the
// reason table.
bool LireAbsenceDatee(const uint8_t* fichier, uint8_t* memoire) {
  const bool ok = TableAbsenceDatee().VersMemoire(DISPOSITION_CHAMPS_ABSENCE_DATEE, fichier, memoire, CM_Creation);
  auto& a = *reinterpret_cast<TArticleAbsenceDatee*>(memoire);
  const uint32_t ident = octets_le::LireU32(fichier + 8);  // a file record of the known size
  const char* extension = ExtensionMotif(a.Genre);
  // A reason table no unit serves keeps the ident, as the engine keeps such references.
  a.Motif = ident == 0 ? 0
            : DonnerTableDomaine(extension) == nullptr
                ? ident
                : DonnerReferenceIdentFichier(extension, static_cast<int32_t>(ident));
  return ok;
}
// Mirror of the reading: the record number becomes the ident of its reason table. Without such a
// table the stored number is written unchanged, which gives back the ident the reading kept.
bool EcrireAbsenceDatee(const uint8_t* memoire, uint8_t* fichier) {
  const bool ok = TableAbsenceDatee().VersFichier(DISPOSITION_CHAMPS_ABSENCE_DATEE, memoire, fichier, CM_Modification);
  const TArticleAbsenceDatee a = ArticleDeOctets<TArticleAbsenceDatee>(memoire);
  const TTableDomaine* motifs = DonnerTableDomaine(ExtensionMotif(a.Genre));
  octets_le::EcrireU32(fichier + 8, a.Motif == 0 || motifs == nullptr ? a.Motif : motifs->DonnerIdent(a.Motif));
  return ok;
}
inline constexpr TDispositionFichier DISPOSITIONS_ABSENCE_DATEE[] = {
    {.Taille = TAILLE_FICHIER_ABSENCE_DATEE, .Places = PLACES_ABSENCE_DATEE, .Lire = LireAbsenceDatee,
     .Ecrire = EcrireAbsenceDatee}};
// Keys count from 2 in the order of the list below: 2 is kind, student and start, 3 the same with
// the end, 4 the reason alone. Reordering the list means changing these constants.
inline constexpr int32_t CLE_GENRE_ELEVE_DEBUT = 2;
inline constexpr int32_t CLE_MOTIF = 4;
inline constexpr TCleTable CLES_ABSENCE_DATEE[] = {
    {false,
     {KORVALE_SEGMENT(TArticleAbsenceDatee, Genre, ComparerOctets), KORVALE_SEGMENT(TArticleAbsenceDatee, Eleve, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleAbsenceDatee, Debut, ComparerReels)}},
    {false,
     {KORVALE_SEGMENT(TArticleAbsenceDatee, Genre, ComparerOctets), KORVALE_SEGMENT(TArticleAbsenceDatee, Eleve, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleAbsenceDatee, Fin, ComparerReels)}},
    {false, {KORVALE_SEGMENT(TArticleAbsenceDatee, Motif, ComparerCardinaux)}}};

// A record read from a mono-file that names no student is skipped.
bool GarderAbsenceDateeLue(const uint8_t*, const TLectureArticleFichier& lecture) {
  // Bytes 4 to 7 hold the student ident.
  return octets_le::LireU32(lecture.Fichier + 4) != 0;
}

// 0x0100: kind, student ident, reason ident (by kind), start, end, half-days, minutes.
inline constexpr TChampRequete LU_CREATION_ABSENCE_DATEE[] = {lu::Octet, lu::Bourrage(3), lu::Reference(".ELE"),
                                                              lu::Entier, lu::Bourrage(4), lu::Reel, lu::Reel,
                                                              lu::Simple, lu::Entier};
// The indexes are positions in the layout above, padding included: 0 kind, 2 student, 3 reason, 5
// start, 6 end, 7 half-days, 8 minutes. A reason ident that finds no record refuses the request
// instead of creating a record without a reason.
bool CreerAbsenceDateeRecue(TContexteRequete& r) {
  const uint8_t genre = r.U8(0);
  const uint32_t motif = r.U32(3) == 0 ? 0 : TContexteRequete::ReferenceDe(ExtensionMotif(genre), r.U32(3));
  if (r.Reference(2) == 0 || (r.U32(3) != 0 && motif == 0)) return false;
  return CreerAbsenceDatee(genre, r.Reference(2), motif, r.I32(8), r.Simple(7), r.Reel(5), r.Reel(6));
}

template <class T>
bool ModifierChampAbsenceDatee(int16_t champ, T valeur, uint16_t operation) {
  return TableAbsenceDatee().ModifierChamp(champ, &valeur, operation);
}

inline constexpr TChampRequete LU_MOTIF_ABSENCE_DATEE[] = {lu::Reference(".MOS")};
// The measure's 4 bytes; a longer block is taken, what follows not read.
inline constexpr TChampRequete LU_MESURE[] = {lu::Entier, lu::Suite};
// Requests 0x0204 and 0x0205 write the same 4 bytes of `Mesure`. They are taken as a raw integer,
// so a half-day value passes bit for bit without being converted.
inline constexpr TRequeteTable REQUETES_ABSENCE_DATEE[] = {
    {0x0100, LU_CREATION_ABSENCE_DATEE, CreerAbsenceDateeRecue},
    {0x0201, LU_MOTIF_ABSENCE_DATEE,
     [](TContexteRequete& r) { return ModifierChampAbsenceDatee(CAD::Motif, r.Reference(0), 0x0201); },
     TFormeRequete::Parametre},
    {0x0202, lu::UN_REEL, [](TContexteRequete& r) { return ModifierChampAbsenceDatee(CAD::Debut, r.Reel(0), 0x0202); },
     TFormeRequete::Parametre},
    {0x0203, lu::UN_REEL, [](TContexteRequete& r) { return ModifierChampAbsenceDatee(CAD::Fin, r.Reel(0), 0x0203); },
     TFormeRequete::Parametre},
    {0x0204, LU_MESURE,
     [](TContexteRequete& r) {
       return ModifierChampAbsenceDatee(CAD::Mesure, r.U32(0), 0x0204);
     },
     TFormeRequete::Parametre},
    {0x0205, LU_MESURE,
     [](TContexteRequete& r) {
       return ModifierChampAbsenceDatee(CAD::Mesure, r.U32(0), 0x0205);
     },
     TFormeRequete::Parametre},
    {0x0300, {}, RoutineFaite<SupprimerAbsenceDatee>, TFormeRequete::Parametre},
    {0x0301, {}, Refuser},
};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_ABSENCE_DATEE = {.Extension = ".ABF",
                                                                .Code = 66,
                                                                .Compteur = 55,
                                                                .Famille = 0x44,
                                                                .TailleMemoire = sizeof(TArticleAbsenceDatee),
                                                                .Champs = CAD::CHAMPS,
                                                                .Dispositions = DISPOSITIONS_ABSENCE_DATEE,
                                                                .Cles = CLES_ABSENCE_DATEE,
                                                                .CreerParDefaut = [] {},  // no default records
                                                                .GarderMonoFichier = GarderAbsenceDateeLue,
                                                                .Requetes = REQUETES_ABSENCE_DATEE,
                                                                .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_ABSENCE_DATEE));

namespace {
// With no hook installed the base counts as keeping places.
bool BaseParDates() { return CrochetsAbsenceDatee().BaseParDates && CrochetsAbsenceDatee().BaseParDates(); }

// The way back to places after a load (rule 4), when the base no longer keeps its attendance by
// date and holds dated records but no absence.
void ReprendreAbsencesDateesApresChargement() {
  // The absence table must be empty, so that converted records are not mixed with absences already
  // kept by place.
  if (EstModeFichierProfesseur() || BaseParDates() || TableAbsenceDatee().Xi() == nullptr ||
      TableAbsenceDatee().Nombre() == 0 || TableAbsence().Xi() == nullptr || TableAbsence().Nombre() != 0)
    return;
  ConvertirAbsencesDateesEnPlaces();
}
}  // namespace

namespace {
// A deleted reason's record number goes to the next reason made: the records of its kind lose it.
void EffacerMotifAbsencesDatees(uint8_t genre, uint32_t motif) {
  TTableDomaine& t = TableAbsenceDatee();
  if (t.Xi() == nullptr) return;
  TArticleAbsenceDatee modele{};
  const uint32_t aucun = 0;
  // The key holds the reason number alone, and number 5 can be an absence reason and a lateness
  // reason at once. The kind test keeps the other table's records untouched.
  for (uint32_t numero : NumerosParChamp(t, CLE_MOTIF, &TArticleAbsenceDatee::Motif, motif, modele))
    if (CopieArticle<TArticleAbsenceDatee>(t, numero).Genre == genre)
      t.ModifierChampDeReference(numero, CAD::Motif, &aucun, 0x0201);
}
}  // namespace

void InitialiserAbsenceDatee() {
  EnregistrerTableDomaine(DESCRIPTION_ABSENCE_DATEE);
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorAbsenceDatee",
                                                     [](uint32_t eleve, bool) { SupprimerAbsencesDateesEleve(eleve); });
  // Called by the load step of the place-based absences. The empty-table test keeps a later load
  // from converting on top of existing dated records.
  CrochetsAbsence().ConvertirEnDates.Installer("KorAbsenceDatee", [] {
    // A base that keeps its attendance by date, read whole, whose dated table is still empty.
    if (!BaseParDates() || ParametresBase().BaseRestreinteProfesseur != 0 || TableAbsenceDatee().Xi() == nullptr ||
        TableAbsenceDatee().Nombre() != 0)
      return;
    ConvertirAbsencesEnDates();
  });
  EnregistrerEtapeBase(TGenreEtapeBase::ApresLecture,
                       [](const TypeVersion&, TNetBase*) { ReprendreAbsencesDateesApresChargement(); });
  CrochetsCalendrier().PlageDates.Enregistrer("KorAbsenceDatee", [](bool devoirs, TDateTime& premier, TDateTime& dernier) {
    // The range is only widened: each bound keeps the caller's value unless a record goes beyond
    // it. Homework ranges are not concerned.
    if (devoirs || TableAbsenceDatee().Xi() == nullptr) return;
    TableAbsenceDatee().Parcourir([&] {
      premier = std::min(premier, AbsenceDateeCourante().Debut);
      dernier = std::max(dernier, AbsenceDateeCourante().Fin);
      return false;
    });
  });
  CrochetsMotifAbsence().MotifSupprime.Enregistrer(
      "KorAbsenceDatee", [](uint32_t motif) { EffacerMotifAbsencesDatees(GENRE_ABSENCE_DATEE, motif); });
  CrochetsMotifRetard().MotifSupprime.Enregistrer(
      "KorAbsenceDatee", [](uint32_t motif) { EffacerMotifAbsencesDatees(GENRE_RETARD_DATE, motif); });
}

KORVALE_DEFINIR_ALIAS(ALIAS_ABSENCE_DATEE, TableAbsenceDatee, DESCRIPTION_ABSENCE_DATEE, CAD)

// ---------------------------------------------------------------- changes

bool CreerAbsenceDatee(uint8_t genre, uint32_t eleve, uint32_t motif, int32_t minutes, float demiJournees,
                       TDateTime debut, TDateTime fin) {
  TTableDomaine& t = TableAbsenceDatee();
  if (t.Xi() == nullptr) return false;
  TTableDomaine::TPosition eleves(TableEleve());
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
  bool cree = false;
  {
    // The inner block closes the modification before the answer to the creation is given.
    TModificationBase modification;
    // The reason is looked up in the table of its own kind, so a valid absence reason number does
    // not pass for a lateness unless it exists there too.
    if (eleve != 0 && TableEleve().Existe(eleve) && ExisteDansTableDomaine(ExtensionMotif(genre), motif)) {
      t.MettreAJourCompteur();
      TArticleAbsenceDatee a{};
      a.Genre = genre, a.Eleve = eleve, a.Motif = motif, a.Debut = debut, a.Fin = fin;
      // One of the two measure arguments is ignored according to the kind, since both share the
      // same field.
      if (genre == GENRE_RETARD_DATE)
        a.Mesure = static_cast<uint32_t>(minutes);
      else
        DefinirDemiJournees(a, demiJournees);
      cree = t.Creer(OctetsArticle(a));
    }
  }
  t.RepondreCreation(cree);
  return cree;
}

// The key sorts by start within the kind and student, so the numbers come in order of start. The
// merging and the totals below compare neighbours and depend on it.
std::vector<uint32_t> AbsencesDateesDe(uint32_t eleve, uint8_t genre) {
  TArticleAbsenceDatee modele{};
  modele.Genre = genre;
  return NumerosParChamp(TableAbsenceDatee(), CLE_GENRE_ELEVE_DEBUT, &TArticleAbsenceDatee::Eleve, eleve, modele,
                         &TArticleAbsenceDatee::Genre);
}

// Both kinds are emptied in turn; the numbers of a kind are collected before its deletions begin.
void SupprimerAbsencesDateesEleve(uint32_t eleve) {
  for (uint8_t genre : {GENRE_ABSENCE_DATEE, GENRE_RETARD_DATE})
    TableAbsenceDatee().ParcourirNumeros(AbsencesDateesDe(eleve, genre), SupprimerAbsenceDatee);
}

namespace {
bool EstAbsenceDateeDeGenre(uint8_t genre) { return AbsenceDateeCourante().Genre == genre; }
}  // namespace
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_ABSENCE_DATEE_COMPTES, TableAbsenceDatee)

namespace {
TArticleAbsenceDatee CopieDatee(uint32_t numero) { return CopieArticle<TArticleAbsenceDatee>(TableAbsenceDatee(), numero); }
}  // namespace

void SupprimerTableauAbsencesDatees(const std::vector<uint32_t>& numeros) {
  TModificationBase modification;
  TableAbsenceDatee().ParcourirNumeros(numeros, SupprimerAbsenceDatee);
}

std::vector<uint32_t> DonnerAbsencesDateesEleveEntre(uint8_t genre, TDateTime premier, TDateTime dernier) {
  std::vector<uint32_t> numeros = AbsencesDateesDe(TableEleve().NumeroCourant(), genre);
  // Compared by whole days: a period starting on day 10 at noon still keeps an absence that ended
  // that morning, and one ending at noon keeps an absence starting in the evening.
  std::erase_if(numeros, [&](uint32_t numero) {
    const TArticleAbsenceDatee a = CopieDatee(numero);
    return std::floor(a.Debut) > std::floor(dernier) || a.Fin < std::floor(premier);
  });
  return numeros;
}

bool ParcourirAbsencesDateesEleveEntre(uint8_t genre, const std::function<bool()>& traitement, TDateTime dernier,
                                       TDateTime premier) {
  // `dernier` comes before `premier` in this signature, the reverse of the function called here.
  // Both have the same type, so the compiler would not notice a swap.
  return TableAbsenceDatee().ParcourirNumeros(DonnerAbsencesDateesEleveEntre(genre, premier, dernier), traitement);
}

bool ParcourirAbsencesDateesMotif(uint8_t genre, const std::function<bool()>& traitement) {
  const TTableDomaine* motifs = DonnerTableDomaine(ExtensionMotif(genre));
  // Works for the current reason of the table matching the kind; without that table nothing is
  // visited and the result is false.
  if (motifs == nullptr || TableAbsenceDatee().Xi() == nullptr) return false;
  TArticleAbsenceDatee modele{};
  std::vector<uint32_t> numeros =
      NumerosParChamp(TableAbsenceDatee(), CLE_MOTIF, &TArticleAbsenceDatee::Motif, motifs->NumeroCourant(), modele);
  // The reason key mixes the two kinds, so records of the other one that share the number are
  // removed.
  std::erase_if(numeros, [genre](uint32_t numero) { return CopieDatee(numero).Genre != genre; });
  return TableAbsenceDatee().ParcourirNumeros(numeros, traitement);
}

// Records that merely touch the source count as overlapping, and the source itself is included if
// it is in the table. The sum is finished before the deletion, so the returned value can serve for
// a replacement record.
float RegrouperAbsencesDatees(const TArticleAbsenceDatee& source, bool supprimer) {
  float total = 0;
  std::vector<uint32_t> chevauchees;
  for (uint32_t numero : AbsencesDateesDe(source.Eleve, source.Genre)) {
    const TArticleAbsenceDatee a = CopieDatee(numero);
    if (a.Fin < source.Debut || a.Debut > source.Fin) continue;
    total += DemiJourneesDe(a);
    chevauchees.push_back(numero);
  }
  if (supprimer) SupprimerTableauAbsencesDatees(chevauchees);
  return total;
}

void RecalculerDemiJourneesAbsencesDatees() {
  TTableDomaine& t = TableAbsenceDatee();
  if (t.Xi() == nullptr) return;
  // The base already holds the new choice, so `!brutes` recomputes what the former one gave. The
  // exact comparison relies on both values coming from the same calculation.
  const bool brutes = DonnerParametresAbsences().BrutesAuBulletin;
  TModificationBase modification;
  t.Parcourir([brutes] {
    if (AbsenceDateeCourante().Genre != GENRE_ABSENCE_DATEE) return false;
    // A value the former choice gave was not typed by hand.
    if (DemiJourneesDe(AbsenceDateeCourante()) != CalculerDemiJourneesAbsenceDatee(!brutes)) return false;
    TArticleAbsenceDatee a = AbsenceDateeCourante();
    DefinirDemiJournees(a, CalculerDemiJourneesAbsenceDatee(brutes));
    ModifierChampAbsenceDatee(CAD::Mesure, a.Mesure, 0x0204);
    return false;
  });
}

void ReprendreAbsencesDateesImportees(const std::vector<TArticleAbsenceDatee>& importees, const std::string& codeImport,
                                      std::string (*marqueEleve)(uint32_t eleve)) {
  TModificationBase modification;
  for (const TArticleAbsenceDatee& a : importees) {
    // Students that no longer exist are passed over, and so are those bearing the current import's
    // mark. Without a mark function only the first test applies.
    if (!TableEleve().Existe(a.Eleve) || (marqueEleve != nullptr && marqueEleve(a.Eleve) == codeImport)) continue;
    CreerAbsenceDatee(a.Genre, a.Eleve, a.Motif, int32_t(a.Mesure), DemiJourneesDe(a), a.Debut, a.Fin);
  }
}

// Accepts a comma or a point: "3,5" gives 3.5. Empty text, or text with anything left after the
// number such as "3x", gives -1. A negative number is returned as it is, so callers must treat
// negative values as invalid.
double LireReelTexte(const std::string& texte) {
  std::string t = texte;
  std::replace(t.begin(), t.end(), ',', '.');
  char* fin = nullptr;
  const double valeur = t.empty() ? 0 : std::strtod(t.c_str(), &fin);
  return t.empty() || fin == nullptr || *fin != '\0' ? -1 : valeur;
}

// "12" gives 12, "3,5" gives -1. The upper bound is tested before the cast, because converting a
// value outside the integer range is undefined.
int32_t LireEntierTexte(const std::string& texte) {
  const double valeur = LireReelTexte(texte);
  return valeur < 0 || valeur != std::floor(valeur) || valeur > 2147483647.0 ? -1 : int32_t(valeur);
}

namespace {

// The span [debut, fin] taken out of the student's records of that kind.
void CouperAbsencesDatees(uint32_t eleve, uint8_t genre, TDateTime debut, TDateTime fin) {
  // With a span from 11:00 to 13:00, a record from 9:00 to 17:00 becomes 9:00 to 11:00 plus a new
  // one from 13:00 to 17:00. The list is taken before the loop, so these new pieces are not cut
  // again.
  for (uint32_t numero : AbsencesDateesDe(eleve, genre)) {
    TArticleAbsenceDatee a = CopieDatee(numero);
    if (a.Fin < debut || a.Debut > fin || !PositionnerAbsenceDatee(numero)) continue;
    if (a.Debut < debut) {
      // Saved before `a.Fin` is shortened, as it decides whether a second piece is needed and
      // where that piece ends.
      const TDateTime ancienneFin = a.Fin;
      a.Fin = debut;
      ModifierAbsenceDatee(a);
      // The piece after the span keeps the reason and the value as they were.
      if (ancienneFin > fin)
        CreerAbsenceDatee(genre, eleve, a.Motif, int32_t(a.Mesure), DemiJourneesDe(a), fin, ancienneFin);
    } else if (a.Fin <= fin) {
      SupprimerAbsenceDatee();
    } else {
      // The record starts inside the span and goes beyond it, so only its start moves.
      a.Debut = fin;
      ModifierAbsenceDatee(a);
    }
  }
}

// Absences of one reason that meet become one, their values summed.
void RegrouperAbsencesDateesContigues(uint32_t eleve) {
  // A merge changes the records behind the list, so the list is read again after each one. The
  // loop ends when a full round merges nothing; each merge removes a record.
  for (bool regroupe = true; regroupe;) {
    regroupe = false;
    const std::vector<uint32_t> absences = AbsencesDateesDe(eleve, GENRE_ABSENCE_DATEE);
    for (size_t i = 1; i < absences.size() && !regroupe; ++i) {
      TArticleAbsenceDatee precedente = CopieDatee(absences[i - 1]);
      const TArticleAbsenceDatee suivante = CopieDatee(absences[i]);
      // An absence starting exactly where the previous one ends counts as meeting it. Lists sorted
      // by start make comparing neighbours enough.
      if (suivante.Motif != precedente.Motif || suivante.Debut > precedente.Fin) continue;
      // The next absence can end inside the previous one, so the later end is kept.
      precedente.Fin = std::max(precedente.Fin, suivante.Fin);
      DefinirDemiJournees(precedente, DemiJourneesDe(precedente) + DemiJourneesDe(suivante));
      if (PositionnerAbsenceDatee(absences[i - 1])) ModifierAbsenceDatee(precedente);
      if (PositionnerAbsenceDatee(absences[i])) SupprimerAbsenceDatee();
      regroupe = true;
    }
  }
}
}  // namespace

bool CreerAbsenceDateeEleve(uint8_t genre, uint32_t motif, int32_t minutes, float demiJournees, TDateTime debut,
                            TDateTime fin) {
  const uint32_t eleve = TableEleve().NumeroCourant();
  TModificationBase modification;
  // Existing records of the same kind give way to the new one, so the span is freed before the
  // creation. The other kind is left as it is.
  CouperAbsencesDatees(eleve, genre, debut, fin);
  if (!CreerAbsenceDatee(genre, eleve, motif, minutes, demiJournees, debut, fin)) return false;
  // The number is noted before the merging, which moves the current record and may delete this
  // one.
  const uint32_t numero = TableAbsenceDatee().NumeroCourant();
  if (genre == GENRE_ABSENCE_DATEE && AbsencesDateesDe(eleve, genre).size() >= 2) RegrouperAbsencesDateesContigues(eleve);
  // On return the current record is the one covering the new span, whether it is the created
  // record or the absence that absorbed it.
  if (!PositionnerAbsenceDatee(numero)) {
    // Merged into the absence before it: that one stands for the new span.
    for (uint32_t autre : AbsencesDateesDe(eleve, genre))
      if (CopieDatee(autre).Debut <= debut && CopieDatee(autre).Fin >= fin) PositionnerAbsenceDatee(autre);
  }
  return true;
}

// ---------------------------------------------------------------- half-days over the time ranges

namespace {
// The time ranges of a half-day (times of day), merged and in order.
struct TPlages {
  std::vector<std::pair<double, double>> Plages;
  double Longueur = 0, Debut = 0, Fin = 0;
  double Couvert(double de, double a) const {
    // Ranges 8:00 to 10:00 and 10:15 to 12:00, asked from 9:00 to 11:00, give 1 hour + 45 minutes.
    // The inner maximum keeps a range outside the interval from subtracting time.
    double total = 0;
    for (const auto& [debut, fin] : Plages) total += std::max(0.0, std::min(fin, a) - std::max(debut, de));
    return total;
  }
};
TPlages PlagesDe(uint8_t genreSequence) {
  TPlages p;
  // Without the table of time ranges the result stays empty with length 0, which counts as no
  // half-day further on.
  if (DonnerTableDomaine(".SAB") == nullptr) return p;
  ParcourirSequencesAbsence([&] {
    const TArticleSequenceAbsence& s = ArticleDe<TArticleSequenceAbsence>(TableSequenceAbsence());
    if (s.Genre == genreSequence && s.Fin > s.Debut) p.Plages.emplace_back(s.Debut, s.Fin);
    return false;
  });
  // Sorting by start lets one pass merge them: 8:00 to 10:00, 9:00 to 11:00 and 11:00 to 12:00
  // become 8:00 to 12:00. Without the merge, the shared hour would count twice in the length and
  // in the covered time.
  std::sort(p.Plages.begin(), p.Plages.end());
  std::vector<std::pair<double, double>> fusionnees;
  for (const auto& plage : p.Plages)
    if (!fusionnees.empty() && plage.first <= fusionnees.back().second)
      fusionnees.back().second = std::max(fusionnees.back().second, plage.second);
    else
      fusionnees.push_back(plage);
  p.Plages = std::move(fusionnees);
  for (const auto& [debut, fin] : p.Plages) p.Longueur += fin - debut;
  if (!p.Plages.empty()) p.Debut = p.Plages.front().first, p.Fin = p.Plages.back().second;
  return p;
}

// Adds up covered time for mornings and afternoons separately, then divides each sum by the length
// of its half-day, so halves of different lengths weigh the same.
float DemiJourneesEntre(TDateTime debut, TDateTime fin, bool brutes) {
  const TPlages plages[2] = {PlagesDe(GENRE_SEQUENCE_MATIN), PlagesDe(GENRE_SEQUENCE_APRES_MIDI)};
  double totaux[2] = {0, 0};
  // Half-day 1 (the afternoon) from the first afternoon start on.
  const auto demiJournee = [&](double heure) { return !plages[1].Plages.empty() && heure >= plages[1].Debut ? 1 : 0; };
  const auto compter = [&](double jour, int32_t d, double de, double a) {
    if (!EstDemiJourneeOuvreeDeDate(d == 1, jour)) return;
    // Counting raw, any covered time adds the full length, which the final division turns into 1.
    // For an afternoon of 4 hours with 1 hour covered, the result is 1 raw and 0.25 computed.
    totaux[d] += brutes ? (plages[d].Couvert(de, a) > 0 ? plages[d].Longueur : 0) : plages[d].Couvert(de, a);
  };
  const double j1 = std::floor(debut), j2 = std::floor(fin);
  const double h1 = debut - j1, h2 = fin - j2;
  const int32_t d1 = demiJournee(h1), d2 = demiJournee(h2);
  // Within one day, either a single half-day is partly covered, or the span runs from the start
  // time to the end of the morning and from the afternoon's start to the end time.
  if (j1 == j2) {
    if (d1 == d2) {
      compter(j1, d1, h1, h2);
    } else {
      compter(j1, d1, h1, plages[d1].Fin);
      compter(j1, d2, plages[d2].Debut, h2);
    }
  } else {
    // From day 1 at 15:00 to day 3 at 10:00: the rest of the afternoon of day 1, the start of the
    // morning of day 3, and both halves of day 2. A start in the morning adds that day's
    // afternoon, and an end in the afternoon adds that day's morning.
    compter(j1, d1, h1, plages[d1].Fin);
    if (d1 == 0) compter(j1, 1, plages[1].Debut, plages[1].Fin);
    if (d2 == 1) compter(j2, 0, plages[0].Debut, plages[0].Fin);
    compter(j2, d2, plages[d2].Debut, h2);
    for (double jour = j1 + 1; jour < j2; ++jour)
      for (int32_t d : {0, 1}) compter(jour, d, plages[d].Debut, plages[d].Fin);
  }
  // A half-day of no length counts nothing.
  return float((plages[0].Longueur > 0 ? totaux[0] / plages[0].Longueur : 0) +
               (plages[1].Longueur > 0 ? totaux[1] / plages[1].Longueur : 0));
}
}  // namespace

float CalculerDemiJourneesAbsenceDatee(bool brutes) {
  const TArticleAbsenceDatee& a = AbsenceDateeCourante();
  return DemiJourneesEntre(a.Debut, a.Fin, brutes);
}

// Sums the stored values, not fresh counts, so half-days typed by hand are respected. The bounds
// are compared with their times, unlike the whole-day list above.
float TotaliserDemiJourneesAbsencesDatees(TDateTime premier, TDateTime dernier) {
  const bool brutes = DonnerParametresAbsences().BrutesAuBulletin;
  const std::vector<uint32_t> absences = AbsencesDateesDe(TableEleve().NumeroCourant(), GENRE_ABSENCE_DATEE);
  double total = 0;
  int32_t suivies = 0, comptees = 0;
  for (size_t i = 0; i < absences.size(); ++i) {
    const TArticleAbsenceDatee a = CopieDatee(absences[i]);
    if (a.Fin < premier || a.Debut > dernier) continue;
    ++comptees;
    // An absence cut by the dates counts in proportion: stored as 2, recomputed as 4 in full and 1
    // inside the dates, it adds 2 x 1/4 = 0.5. When the full count is 0 the share is 0, which
    // avoids the division.
    double part = 1;
    if (a.Debut < premier || a.Fin > dernier) {
      const float entier = DemiJourneesEntre(a.Debut, a.Fin, brutes);
      part = entier > 0 ? DemiJourneesEntre(std::max(a.Debut, premier), std::min(a.Fin, dernier), brutes) / entier : 0;
    }
    total += DemiJourneesDe(a) * part;
    // Counting raw, an absence the next one follows in the same half-day shares it: the shared
    // half-day is taken off once, in the dates that hold both ends (its own half-day), so that
    // totals of consecutive periods add up to the total over both.
    if (brutes && i + 1 < absences.size()) {
      const TArticleAbsenceDatee b = CopieDatee(absences[i + 1]);
      const TPlages apresMidi = PlagesDe(GENRE_SEQUENCE_APRES_MIDI);
      const auto moitie = [&](double t) { return t - std::floor(t) >= apresMidi.Debut && !apresMidi.Plages.empty(); };
      const bool dansDates = a.Fin >= premier && a.Fin <= dernier && b.Debut >= premier && b.Debut <= dernier;
      if (dansDates && std::floor(a.Fin) == std::floor(b.Debut) && moitie(a.Fin) == moitie(b.Debut)) ++suivies;
    }
  }
  // Two absences in the same morning stored as 1 each give 2 - 1 = 1. The deduction cannot exceed
  // the number of absences counted, nor bring the total below 0.
  return float(std::max(total - (brutes ? std::min(suivies, comptees) : 0), 0.0));
}

int32_t TotaliserMinutesRetardsDates(TDateTime premier, TDateTime dernier) {
  int32_t minutes = 0;
  for (uint32_t numero : AbsencesDateesDe(TableEleve().NumeroCourant(), GENRE_RETARD_DATE)) {
    const TArticleAbsenceDatee a = CopieDatee(numero);
    // A lateness touching the period adds all its minutes; there is no sharing as for half-days.
    if (a.Fin >= premier && a.Debut <= dernier) minutes += static_cast<int32_t>(a.Mesure);
  }
  return minutes;
}

// ---------------------------------------------------------------- between places and dates

int32_t DonnerPasGrilleAbsencesDatees() {
  // Starts on the hour or half hour keep 30 minutes, one at 8:15 lowers it to 15, one at 8:10 or
  // 8:05 to 10. Rounding to the minute first absorbs the inexact fraction of the date.
  int32_t pas = 30;
  if (TableAbsenceDatee().Xi() == nullptr) return pas;
  TableAbsenceDatee().Parcourir([&] {
    const double heure = AbsenceDateeCourante().Debut - std::floor(AbsenceDateeCourante().Debut);
    const int64_t minute = std::llround(heure * 1440) % 60;
    if (minute % 30 != 0) pas = std::min(pas, minute % 15 == 0 ? 15 : 10);
    // 10 is the smallest length given, so the scan stops there.
    return pas == 10;
  });
  return pas;
}

void ConvertirAbsencesDateesEnPlaces() {
  TTableDomaine& t = TableAbsenceDatee();
  if (t.Xi() == nullptr) return;
  TModificationBase modification;
  // The first day is needed before the dates below can be turned into places.
  CalculerDebutPremiereSemaine();
  // The grid rebuilt from the time ranges, on the place length the start times allow.
  TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  // A copy of the whole grid, since `g` is changed in place and the courses need the former sizes
  // to be moved.
  const TGrilleHoraire ancienne = g;
  const int32_t pas = DonnerPasGrilleAbsencesDatees();
  const double debutJour = DonnerDebutMatinee(), finJour = DonnerFinApresMidi(), finMatin = DonnerFinMatinee();
  if (finJour > debutJour) {
    g.PasHoraire = pas;
    g.PlacesParHeure = 60 / pas;
    // From 8:00 to 18:00 with 30-minute places: 600 / 30 = 20 places. The rounding absorbs the
    // inexact fractions of the times.
    g.PlacesParJour = int32_t(std::lround((finJour - debutJour) * 1440 / pas));
    // Rounded up so that a last incomplete hour still counts: 20 places at 2 an hour give 10, 21
    // give 11.
    g.HeuresParJour = (g.PlacesParJour + g.PlacesParHeure - 1) / g.PlacesParHeure;
    // The afternoon starts right after the morning's end: 12:00 in a day from 8:00 is 240 / 30 =
    // place 8. Without a usable morning end, the day is split in the middle.
    g.PremierePlaceApresMidi =
        finMatin > debutJour ? int32_t(std::lround((finMatin - debutJour) * 1440 / pas)) : g.PlacesParJour / 2;
    g.PlacesParSemaine = 7 * g.PlacesParJour;
    g.PlacesParSemaineOuvree = g.NombreJoursOuvres * g.PlacesParJour;
    if (g.PlacesParJour != ancienne.PlacesParJour || g.PasHoraire != ancienne.PasHoraire) {
      if (DonnerTableDomaine(".COU") != nullptr) RecalculerPlacesCours(ancienne);
      InitialiserLibellesHeures(IndiceBaseCourante(), debutJour);
    }
  }
  const double debutAnnee = std::floor(ParametresBase().DebutAnneeScolaire);
  for (uint32_t numero : t.Numeros(1)) {
    const TArticleAbsenceDatee a = CopieDatee(numero);
    // Only records lying wholly within 364 days of the year's first day are given a place.
    if (a.Debut >= debutAnnee && a.Fin < debutAnnee + 364) {
      const uint32_t debut = uint32_t(std::max(DonnerPlaceDeDateHeure(a.Debut), 0));
      if (a.Genre == GENRE_RETARD_DATE) {
        if (DonnerTableDomaine(".RET") != nullptr)
          CreerRetard(a.Eleve, debut, a.Motif, 0, "", a.Mesure);
      } else {
        TArticleAbsence absence;
        InitialiserArticleAbsence(absence);
        absence.Eleve = a.Eleve, absence.Motif = a.Motif, absence.PlaceDebut = debut;
        // The end date is the moment the last place finishes, hence the 1 taken off: 8:00 to 10:00
        // in 30-minute places from 8:00 starts at 0 and ends at 4 - 1 = 3. The maximum guarantees
        // at least one place.
        absence.PlaceFin = uint32_t(std::max(DonnerPlaceDeDateHeure(a.Fin) - 1, int32_t(debut)));
        // Half-days become hundredths: 1.5 is stored as 150. The sign is dropped.
        absence.DemiJournees = int32_t(std::lround(std::fabs(DemiJourneesDe(a)) * 100));
        CreerAbsence(absence, true);
      }
    }
    if (PositionnerAbsenceDatee(numero)) SupprimerAbsenceDatee();
  }
  // Run once all records have been moved, with false so that the half-days just carried over are
  // not recounted.
  AjusterAbsencesAuCalendrier(false);
  if (DonnerTableDomaine(".RET") != nullptr) SupprimerRetardsJoursNonOuvres();
}

// The reverse way, record by record, with each absence deleted after its dated twin is made.
// Latenesses follow at the end, through their own routine.
void ConvertirAbsencesEnDates() {
  TTableDomaine& absences = TableAbsence();
  if (absences.Xi() == nullptr) return;
  for (uint32_t numero : absences.Numeros(1)) {
    if (!PositionnerAbsence(numero)) continue;
    const TArticleAbsence a = AbsenceCourante();
    // An open absence receives its effective end and so becomes a closed dated one. The value goes
    // from hundredths to half-days, 150 giving 1.5; the minutes are 0 because this kind does not
    // use them.
    CreerAbsenceDatee(GENRE_ABSENCE_DATEE, a.Eleve, a.Motif, 0, float(a.DemiJournees) / 100,
                      DonnerDateHeureDePlace(int32_t(a.PlaceDebut), false),
                      DonnerDateHeureDePlace(int32_t(DonnerFinEffective(a)), true));
    if (PositionnerAbsence(numero)) SupprimerAbsence();
  }
  ConvertirRetardsEnDates();
}

void ConvertirRetardsEnDates() {
  if (DonnerTableDomaine(".RET") == nullptr || TableRetard().Xi() == nullptr) return;
  CalculerDebutPremiereSemaine();
  // Place length as a fraction of a day: 30 / 1440 is about 0.0208. A dated lateness spans one
  // place, whatever its minutes.
  const double longueur = double(ParametresBase().GrilleHoraire.PasHoraire) / 1440;
  for (uint32_t numero : TableRetard().Numeros(1)) {
    if (!PositionnerRetard(numero)) continue;
    const TArticleRetard r = RetardCourant();
    const TDateTime debut = DonnerDateHeureDePlace(int32_t(r.Place), false);
    // The dated record keeps the lateness's minutes, which the way back gives it again.
    CreerAbsenceDatee(GENRE_RETARD_DATE, r.Eleve, r.Motif, int32_t(r.Duree), 0, debut, debut + longueur);
    // The position is taken again because the deletion acts on the current record.
    if (PositionnerRetard(numero)) SupprimerRetard();
  }
}

}  // namespace korvale
