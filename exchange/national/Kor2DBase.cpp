/*
 * Exports tables of the base to dBase files and offers tolerant readers for the fields of such
 * files. Each layout names a file, a table, a row filter and an ordered list of fields, whose
 * closures read the record the table is positioned on. ExporterDisposition lists the rows, moves
 * the table from one to the next and calls the closures; ExporterGroupe runs several layouts and
 * keeps the failure flag. The closures therefore mean something only during a write, after the row
 * has been read. The row number and the failure flag are shared module state, so exports must run
 * one at a time.
 */
#include "exchange/national/Kor2DBase.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNote.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/orientation/homework/KorDocumentJoint.h"
#include "domain/orientation/homework/KorLienDocumentJoint.h"
#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/ConversionsTexte.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMSType.h"
#include "netbase/domain/OperationsBase.h"

namespace korvale {
namespace {

// Reset at the start of each group by ExporterGroupe and read through EchecExportDBase. A direct
// call to ExporterDisposition does not touch it and reports failure only by its return value.
bool echecExport = false;
// Holds the record number for a layout with a table and the row index, from 0, for a layout
// without one.
size_t ligneCourante = 0;

// ---- Sources of values ----
TValeurExport Texte(std::string texte) { return TValeurExport(std::move(texte)); }
// A number is a value even when it is 0. To leave a field blank, a source must return an empty
// TValeurExport instead.
TValeurExport Nombre(double valeur) { return TValeurExport(valeur); }
// Whatever the stored byte, the file receives 0 or 1: a flag kept as 4 is written as 1.
TValeurExport Drapeau(uint8_t valeur) { return Nombre(valeur != 0 ? 1 : 0); }
// A date; day 0 (never set) stays blank.
TValeurExport Date(double jour) { return jour == 0 ? TValeurExport() : Nombre(jour); }

// The current record of `table` as a record of type A.
template <class A>
const A& Courant(TTableDomaine& table) {
  // Nothing checks that A is the record type of `table`; the caller must pair them correctly. The
  // reference points at the table's current record, so a value needed after the table moves has to
  // be copied first.
  return *reinterpret_cast<const A*>(table.Article());
}
// A copy of record `numero` of `table` (none when it does not exist); the position is kept.
template <class A>
std::optional<A> Lie(TTableDomaine& table, uint32_t numero) {
  // Record number 0 means that there is no link. A number whose record no longer exists is treated
  // in the same way, so callers have one case to test.
  if (numero == 0 || !table.Existe(numero)) return std::nullopt;
  return CopieArticle<A>(table, numero);
}

// Fields taken from a record linked to the current row: `numero` gives its record number (from
// the row), `valeur` the field's value from a copy of it; a missing record gives `absent`.
template <class A>
std::function<TValeurExport()> DuLie(TTableDomaine& (*table)(), std::function<uint32_t()> numero,
                                     std::function<TValeurExport(const A&)> valeur, TValeurExport absent = {}) {
  // The closure copies its arguments and does the lookup each time it is called, so it follows the
  // row being written. With the default `absent` the field is not written at all; callers pass
  // Texte("") when an empty text must be written.
  return [=]() -> TValeurExport {
    const std::optional<A> lie = Lie<A>(table(), numero());
    return lie ? valeur(*lie) : absent;
  };
}

// The fields of the row's record: `valeur` from the current record of the layout's table.
template <class A>
std::function<TValeurExport()> DuCourant(TTableDomaine& (*table)(), std::function<TValeurExport(const A&)> valeur) {
  // The read is put off until the call. Reading here would fix the value of whatever record was
  // current when the layout was built.
  return [=] { return valeur(Courant<A>(table())); };
}

// The student fields NOMEL, PRENOMEL, DATENAIS (and NATIO when asked) of the row's student.
std::vector<TChampExport> ChampsEleve(std::function<uint32_t()> eleve) {
  // The three fields look the student up separately through `eleve`, which must give a record
  // number and not an ident. All three stay blank when the student is gone.
  return {
      {"NOMEL", tcCaractere, 25, DuLie<TArticleEleve>(TableEleve, eleve, [](const auto& e) { return Texte(e.Nom.Lire()); })},
      {"PRENOMEL", tcCaractere, 25,
       DuLie<TArticleEleve>(TableEleve, eleve, [](const auto& e) { return Texte(e.Prenom.Lire()); })},
      {"DATENAIS", tcDate, 8, DuLie<TArticleEleve>(TableEleve, eleve, [](const auto& e) { return Date(e.DateNaissance); })},
  };
}
TChampExport ChampNatio(std::function<uint32_t()> eleve) {
  // The column called NATIO carries the student's INE. Unlike the name and birth date, it is
  // written as an empty text when there is no student.
  return {"NATIO", tcCaractere, 13, DuLie<TArticleEleve>(TableEleve, eleve, [](const auto& e) { return Texte(e.INE.Lire()); }, Texte(""))};
}
// NOMPR, PRENOMPR: the linked teacher, empty when none.
std::vector<TChampExport> ChampsProfesseur(std::function<uint32_t()> professeur) {
  return {
      {"NOMPR", tcCaractere, 30,
       DuLie<TArticleProfesseur>(TableProfesseur, professeur, [](const auto& p) { return Texte(p.Nom.Lire()); }, Texte(""))},
      {"PRENOMPR", tcCaractere, 16,
       DuLie<TArticleProfesseur>(TableProfesseur, professeur, [](const auto& p) { return Texte(p.Prenom.Lire()); }, Texte(""))},
  };
}
// The labels of the letter and SMS types of record numbers `lettre` and `sms` (empty when none).
TValeurExport LibelleLettre(uint32_t lettre) { return Texte(DonnerLibelleLettreType(lettre)); }
TValeurExport LibelleSMS(uint32_t sms) { return Texte(DonnerLibelleSMSTypeDeReference(sms)); }
// LETTRE, SMS: the labels of the row's letter and SMS types.
std::vector<TChampExport> ChampsModeles(std::function<uint32_t()> lettre, std::function<uint32_t()> sms) {
  // `lettre` and `sms` give record numbers. The file carries labels instead, because record
  // numbers have no meaning in another base.
  return {{"LETTRE", tcCaractere, 20, [=] { return LibelleLettre(lettre()); }},
          {"SMS", tcCaractere, 20, [=] { return LibelleSMS(sms()); }}};
}
std::vector<TChampExport> Joindre(std::initializer_list<std::vector<TChampExport>> parties) {
  // The order of the parts is the order of the columns in the file, since ExporterDisposition
  // declares the fields in vector order.
  std::vector<TChampExport> r;
  for (const auto& p : parties) r.insert(r.end(), p.begin(), p.end());
  return r;
}

// These shortcuts give the record their table is positioned on, so they are meant for closures
// called while a row is being written.
const TArticleAbsence& Abs() { return Courant<TArticleAbsence>(TableAbsence()); }
const TArticleRetard& Ret() { return Courant<TArticleRetard>(TableRetard()); }
const TArticleDispense& Disp() { return Courant<TArticleDispense>(TableDispense()); }
bool AbsenceOuverte() { return Abs().PlaceFin == PLACE_ABSENCE_OUVERTE; }
int32_t PlacesParSemaine() {
  // The fallback of 1 keeps the modulo in DispositionCOBA from dividing by zero when the grid has
  // no places; every place then gives 0.
  const int32_t p = ParametresBase().GrilleHoraire.PlacesParSemaine;
  return p > 0 ? p : 1;
}

// An absence still open leaves PLACEFIN blank, so the internal marker value never reaches the
// file. DJBUL is rounded to whole half-days: 150 hundredths give 1.5 and then 2, while 149 give 1.
// COURRIER has no source: the column is declared but stays blank.
TDispositionExport DispositionAbsences() {
  const auto eleve = [] { return Abs().Eleve; };
  return {"KOR_ABSENCE.DBF", TableAbsence, 1, nullptr,
          Joindre({{{"IDENT", tcNumerique, 6, [] { return Nombre(Abs().Ident); }},
                    {"PLACEDEB", tcNumerique, 6, [] { return Nombre(Abs().PlaceDebut); }},
                    {"PLACEFIN", tcNumerique, 6,
                     [] { return AbsenceOuverte() ? TValeurExport() : Nombre(Abs().PlaceFin); }}},
                   ChampsEleve(eleve),
                   {{"LIBMOTIF", tcCaractere, 28,
                     DuLie<TArticleMotifAbsence>(TableMotifAbsence, [] { return Abs().Motif; },
                                                 [](const auto& m) { return Texte(m.Libelle.Lire()); }, Texte(""))},
                    // Report-card half-days are kept in hundredths.
                    {"DJBUL", tcNumerique, 6, [] { return Nombre(std::round(Abs().DemiJournees / 100.0)); }},
                    {"SANTE", tcNumerique, 1, [] { return Drapeau(Abs().Sante); }},
                    {"COURRIER", tcNumerique, 1, nullptr},
                    {"RECEV", tcNumerique, 1, [] { return Drapeau(Abs().Recevable); }},
                    {"HE", tcNumerique, 1, [] { return Drapeau(Abs().HE); }},
                    {"REGLEE", tcNumerique, 1, [] { return Drapeau(Abs().Reglee); }},
                    ChampNatio(eleve)},
                   ChampsModeles([] { return Abs().LettreType; }, [] { return Abs().SMSType; }),
                   {{"SMSSEL", tcNumerique, 1, [] { return Drapeau(Abs().SelectionSMS); }},
                    {"SEL", tcNumerique, 1, [] { return Drapeau(Abs().Selection); }},
                    {"ECH", tcDate, 8, [] { return Date(Abs().Echeance); }}},
                   ChampsProfesseur([] { return Abs().Professeur; })})};
}

// Follows the column pattern of the absences, with a single PLACE and a DUREE in place of the two
// ends. The reason is looked up in TableMotifRetard, so a reason number from an absence would name
// something else here.
TDispositionExport DispositionRetards() {
  const auto eleve = [] { return Ret().Eleve; };
  return {"KOR_RETARD.DBF", TableRetard, 1, nullptr,
          Joindre({{{"IDENT", tcNumerique, 6, [] { return Nombre(Ret().Ident); }},
                    {"PLACE", tcNumerique, 6, [] { return Nombre(Ret().Place); }}},
                   ChampsEleve(eleve),
                   {{"LIBMOTIF", tcCaractere, 28,
                     DuLie<TArticleMotifRetard>(TableMotifRetard, [] { return Ret().Motif; },
                                                [](const auto& m) { return Texte(m.Libelle.Lire()); }, Texte(""))},
                    {"COURRIER", tcNumerique, 1, nullptr},
                    {"REGLE", tcNumerique, 1, [] { return Drapeau(Ret().Reglee); }},
                    ChampNatio(eleve)},
                   ChampsModeles([] { return Ret().LettreType; }, [] { return Ret().SMSType; }),
                   {{"SMSSEL", tcNumerique, 1, [] { return Drapeau(Ret().SelectionSMS); }},
                    {"SEL", tcNumerique, 1, [] { return Drapeau(Ret().Selection); }},
                    {"ECH", tcDate, 8, [] { return Date(Ret().Echeance); }},
                    {"DUREE", tcNumerique, 8, [] { return Nombre(Ret().Duree); }}},
                   ChampsProfesseur([] { return Ret().Professeur; })})};
}

// The reason fields both reason files share; `A` is the reason record.
template <class A>
std::vector<TChampExport> ChampsMotif(TTableDomaine& (*table)()) {
  // The template argument and `table` must describe the same record type, because DuCourant
  // reinterprets the current record as A. Texts longer than their column are cut later, in
  // EcrireValeur.
  return {{"IDENT", tcNumerique, 6, DuCourant<A>(table, [](const A& m) { return Nombre(m.Ident); })},
          {"CODE", tcCaractere, 2, DuCourant<A>(table, [](const A& m) { return Texte(m.Code.Lire()); })},
          {"LIBELLE", tcCaractere, 28, DuCourant<A>(table, [](const A& m) { return Texte(m.Libelle.Lire()); })},
          {"COULEUR", tcCaractere, 50, DuCourant<A>(table, [](const A& m) { return Texte(CouleurVersTexte(m.Couleur)); })}};
}

TDispositionExport DispositionMotifsAbsence() {
  using M = TArticleMotifAbsence;
  const auto t = TableMotifAbsence;
  auto champs = ChampsMotif<M>(t);
  champs.push_back({"SANTE", tcNumerique, 1, DuCourant<M>(t, [](const M& m) { return Drapeau(m.Sante); })});
  champs.push_back({"RECEVABLE", tcNumerique, 1, DuCourant<M>(t, [](const M& m) { return Drapeau(m.Recevable); })});
  champs.push_back({"HE", tcNumerique, 1, DuCourant<M>(t, [](const M& m) { return Drapeau(m.HE); })});
  // The template fields are added at this point, and not at the end, so that LETTRE and SMS stand
  // between HE and DISP in the file.
  for (auto& c : ChampsModeles([] { return Courant<M>(TableMotifAbsence()).LettreType; },
                               [] { return Courant<M>(TableMotifAbsence()).SMSType; }))
    champs.push_back(c);
  champs.push_back({"DISP", tcNumerique, 1, DuCourant<M>(t, [](const M& m) { return Drapeau(m.Disp); })});
  // Only reasons that at least one absence uses are exported. The filter takes no argument: it
  // relies on the table being positioned on the candidate record when Numeros calls it.
  return {"KOR_MOTIFABS.DBF", TableMotifAbsence, 1,
          [] { return EstMotifEmployeParAbsence(TableMotifAbsence().NumeroCourant()); }, champs};
}

TDispositionExport DispositionMotifsRetard() {
  // Here too the filter works on the current record, and unused lateness reasons are left out.
  return {"KOR_MOTIFRET.DBF", TableMotifRetard, 1, [] { return EstMotifRetardCourantUtilise(); },
          Joindre({ChampsMotif<TArticleMotifRetard>(TableMotifRetard),
                   ChampsModeles([] { return Courant<TArticleMotifRetard>(TableMotifRetard()).LettreType; },
                                 [] { return Courant<TArticleMotifRetard>(TableMotifRetard()).SMSType; })})};
}

TDispositionExport DispositionJoursFeries() {
  using J = TArticleJourFerie;
  // NBJFERIE repeats the size of the table on each row: three holiday periods give three rows,
  // each with 3. An empty table gives a file with no row, hence no count either.
  return {"KOR_JOURFERIE.DBF", TableJourFerie, 1, nullptr,
          {{"NBJFERIE", tcNumerique, 8, [] { return Nombre(TableJourFerie().Nombre()); }},
           {"DATEDEB", tcDate, 8, DuCourant<J>(TableJourFerie, [](const J& j) { return Date(j.Debut); })},
           {"DATEFIN", tcDate, 8, DuCourant<J>(TableJourFerie, [](const J& j) { return Date(j.Fin); })}}};
}

// ---- Letter and SMS types ----
const TArticleLettreType& Lettre() { return Courant<TArticleLettreType>(TableLettreType()); }
// The letter type the current one leads to (its next letter type, an ident), none when gone.
std::optional<TArticleLettreType> LettreSuivante() {
  const int32_t suivante = Lettre().LettreTypeSuivante;  // by value: the record is packed
  // A negative value is raised to 0 before the cast; -1 would otherwise become 4294967295. The
  // ident is then turned into a record number, which is what Lie expects.
  return Lie<TArticleLettreType>(TableLettreType(), DonnerReferenceLettreType(uint32_t(std::max(suivante, 0))));
}
// The base file stores the unmodified flag inverted: 1 when clear.
TValeurExport DrapeauInverse(uint8_t valeur) { return Nombre(valeur != 0 ? 0 : 1); }
TDispositionExport DispositionLettresTypes() {
  // Wraps a reader so that it gets the next letter, or leaves the field blank when there is none.
  // The lookup is done again for each of the three SUIV fields.
  const auto suivante = [](std::function<TValeurExport(const TArticleLettreType&)> valeur) {
    return [=]() -> TValeurExport {
      const auto s = LettreSuivante();
      return s ? valeur(*s) : TValeurExport();
    };
  };
  // The next letter is described by label, category and modified flag, not by its ident. DATE is
  // declared 17 wide, which makes EcrireValeur write the time along with the day.
  return {"KOR_LETTRE.DBF", TableLettreType, 1, nullptr,
          {{"IDENT", tcNumerique, 6, [] { return Nombre(Lettre().Ident); }},
           {"LIB", tcCaractere, 20, [] { return Texte(Lettre().Libelle.Lire()); }},
           {"CAT", tcNumerique, 2, [] { return Nombre(Lettre().Categorie); }},
           {"SUIVL", tcCaractere, 20, suivante([](const auto& s) { return Texte(s.Libelle.Lire()); })},
           {"SUIVC", tcNumerique, 2, suivante([](const auto& s) { return Nombre(s.Categorie); })},
           {"SUIVMOD", tcNumerique, 1, suivante([](const auto& s) { return DrapeauInverse(s.NonModifiee); })},
           {"DELAI", tcNumerique, 8, [] { return Nombre(Lettre().Delai); }},
           {"NOM", tcCaractere, 30, [] { return Texte(Lettre().NomFichier.Lire()); }},
           {"DATE", tcDate, 17, [] { return Date(Lettre().DateFichier); }},
           {"MOD", tcNumerique, 1, [] { return DrapeauInverse(Lettre().NonModifiee); }}}};
}

TDispositionExport DispositionSMSTypes() {
  using S = TArticleSMSType;
  return {"KOR_SMS.DBF", TableSMSType, 1, nullptr,
          {{"IDENT", tcNumerique, 6, DuCourant<S>(TableSMSType, [](const S& s) { return Nombre(s.Ident); })},
           {"LIB", tcCaractere, 20, DuCourant<S>(TableSMSType, [](const S& s) { return Texte(s.Libelle.Lire()); })},
           {"TEXT", tcCaractere, 20, DuCourant<S>(TableSMSType, [](const S& s) { return Texte(s.Texte.Lire()); })}}};
}

TDispositionExport DispositionDispenses() {
  // A record number into TableMatiere. When the subject is gone, LIBMAT and CODEMAT both stay
  // blank.
  const auto matiere = [] { return Disp().Matiere; };
  return {"KOR_DISPENSE.DBF", TableDispense, 1, nullptr,
          Joindre({{{"IDENT", tcNumerique, 6, [] { return Nombre(Disp().Ident); }},
                    {"LIBMAT", tcCaractere, 30,
                     DuLie<TArticleMatiere>(TableMatiere, matiere, [](const auto& m) { return Texte(m.LibelleLong.Lire()); })},
                    {"CODEMAT", tcCaractere, 16,
                     DuLie<TArticleMatiere>(TableMatiere, matiere, [](const auto& m) { return Texte(m.Code.Lire()); })}},
                   ChampsEleve([] { return Disp().Eleve; }),
                   {{"DATEDEB", tcDate, 8, [] { return Date(Disp().Debut); }},
                    {"DATEFIN", tcDate, 8, [] { return Date(Disp().Fin); }},
                    {"COM", tcCaractere, 40, [] { return Texte(Disp().Commentaire.Lire()); }}}})};
}

// A layout without a table: ExporterDisposition writes exactly one row, and the closures read the
// settings of the base directly instead of a current record.
TDispositionExport DispositionConstantes() {
  std::vector<TChampExport> champs = {
      {"PREMDATE", tcDate, 8, [] { return Date(ParametresBase().DebutAnneeScolaire); }},
      {"HEUREPJ", tcNumerique, 2, [] { return Nombre(ParametresBase().GrilleHoraire.HeuresParJour); }},
      {"PLACEPH", tcNumerique, 2, [] { return Nombre(ParametresBase().GrilleHoraire.PlacesParHeure); }},
      {"PREMHEURE", tcCaractere, 5,
       [] {
         // The pointer is null when the grid has no entry for place 0; PREMHEURE is then written
         // as an empty text.
         const TEntreeHeurePlace* premiere = EntreeHeurePlace(0, false);
         return Texte(premiere ? premiere->Libelle.Lire() : "");
       }},
      {"PLMIJOUR", tcNumerique, 2, [] { return Nombre(ParametresBase().GrilleHoraire.PremierePlaceApresMidi); }}};
  // Worked days, then worked mornings, then worked afternoons, Monday to Sunday.
  static const std::string noms[3][7] = {
      {"JOUROUV0", "JOUROUV1", "JOUROUV2", "JOUROUV3", "JOUROUV4", "JOUROUV5", "JOUROUV6"},
      {"DEMIJ0M", "DEMIJ1M", "DEMIJ2M", "DEMIJ3M", "DEMIJ4M", "DEMIJ5M", "DEMIJ6M"},
      {"DEMIJ0AM", "DEMIJ1AM", "DEMIJ2AM", "DEMIJ3AM", "DEMIJ4AM", "DEMIJ5AM", "DEMIJ6AM"}};
  // `noms` is static so that the pointers given by c_str() stay valid after this function returns,
  // for as long as the layout is used.
  for (int32_t jour = 0; jour < 7; ++jour)
    champs.push_back({noms[0][jour].c_str(), tcNumerique, 2, [jour] { return Drapeau(ParametresBase().JoursOuvres[jour]); }});
  // Half-days are stored in pairs, morning then afternoon, for each day. Day 2 with moitie 1 reads
  // element 5 and fills DEMIJ2AM. The loops put the seven mornings first and then the seven
  // afternoons.
  for (int32_t moitie = 0; moitie < 2; ++moitie)
    for (int32_t jour = 0; jour < 7; ++jour)
      champs.push_back({noms[1 + moitie][jour].c_str(), tcNumerique, 2,
                        [jour, moitie] { return Drapeau(ParametresBase().DemiJourneesOuvrees[2 * jour + moitie]); }});
  return {"KOR_CONSTANTE.DBF", nullptr, 0, nullptr, champs};
}

// The unsettled absences for COBA: places within their week.
TDispositionExport DispositionCOBA() {
  // Settled absences are filtered out. The modulo drops the weeks from a place of the year: with
  // 50 places per week, place 130 becomes 30, and DATE_DEB carries the day. The student is given
  // by ident, not by record number, and an open absence leaves both its end date and its end place
  // blank.
  return {"COBA_NEX.DBF", TableAbsence, 1, [] { return Abs().Reglee == 0; },
          {{"IDENT", tcNumerique, 6, [] { return Nombre(Abs().Ident); }},
           {"ID_ELEVE", tcNumerique, 6, [] { return Nombre(TableEleve().DonnerIdent(Abs().Eleve)); }},
           {"DATE_DEB", tcDate, 8, [] { return Date(DonnerDateDePlace(int32_t(Abs().PlaceDebut))); }},
           {"DATE_FIN", tcDate, 8,
            [] { return AbsenceOuverte() ? TValeurExport() : Date(DonnerDateDePlace(int32_t(Abs().PlaceFin))); }},
           {"ID_SDEB", tcNumerique, 8, [] { return Nombre(Abs().PlaceDebut % uint32_t(PlacesParSemaine())); }},
           {"ID_SFIN", tcNumerique, 8,
            [] { return AbsenceOuverte() ? TValeurExport() : Nombre(Abs().PlaceFin % uint32_t(PlacesParSemaine())); }}}};
}

// ---- Follow-ups: of an absence (kind 0) or a lateness (kind 1), their action and agent parts ----
const TArticleSuivi& Suivi() { return Courant<TArticleSuivi>(TableSuivi()); }
// The action fields (label, code, sending flag) and the agent fields (name, first name,
// function) of one part of the follow-up; `suffixe` "R" for the reply part.
std::vector<TChampExport> ChampsPartieSuivi(bool reponse) {
  // The choice between the reply part and the sending part is captured as a flag, while the
  // follow-up itself is read at each call. Both lambdas return a copy, or nothing when the link is
  // 0 or broken.
  const auto action = [reponse] { return Lie<TArticleActionDeSuivi>(TableActionDeSuivi(), reponse ? Suivi().ActionReponse : Suivi().ActionEnvoi); };
  const auto agent = [reponse] { return Lie<TArticleAgent>(TableAgent(), reponse ? Suivi().AgentReponse : Suivi().AgentEnvoi); };
  // Builds a field whose name is picked at run time, so that both parts share one definition of
  // type, width and source.
  const auto champ = [](const char* nom, TTypeChampDBase type, uint8_t longueur, std::function<TValeurExport()> source) {
    return TChampExport{nom, type, longueur, std::move(source)};
  };
  // The order of this list is a contract: DispositionSuivis picks the fields by index, from 0 for
  // the action label to 7 for the interlocutor. Adding a field in the middle or swapping two of
  // them would put values under the wrong place in the file.
  return {
      champ(reponse ? "LIBACTR" : "LIBACT", tcCaractere, 25, [=] { const auto a = action(); return a ? Texte(a->Libelle.Lire()) : TValeurExport(); }),
      champ(reponse ? "CODEACTR" : "CODEACT", tcCaractere, 5, [=] { const auto a = action(); return a ? Texte(a->Code.Lire()) : TValeurExport(); }),
      champ(reponse ? "ENVOIR" : "ENVOI", tcNumerique, 1, [=] { const auto a = action(); return a ? Drapeau(a->Envoi) : TValeurExport(); }),
      champ(reponse ? "NOMAGTR" : "NOMAGT", tcCaractere, 30, [=] { const auto g = agent(); return g ? Texte(g->Nom.Lire()) : TValeurExport(); }),
      champ(reponse ? "PRENOMAGTR" : "PRENOMAGT", tcCaractere, 16, [=] { const auto g = agent(); return g ? Texte(g->Prenom.Lire()) : TValeurExport(); }),
      champ(reponse ? "FCTAGTR" : "FCTAGT", tcCaractere, 30, [=] {
        const auto g = agent();
        // The function is reached in two steps, agent then function. A break at either step leaves
        // the field blank.
        const auto f = g ? Lie<TArticleFonction>(TableFonction(), g->Fonction) : std::nullopt;
        return f ? Texte(f->Libelle.Lire()) : TValeurExport();
      }),
      champ(reponse ? "DATER" : "DATE", tcDate, 17, [=] { return Date(reponse ? Suivi().DateReponse : Suivi().DateEnvoi); }),
      champ(reponse ? "INTERLR" : "INTERL", tcCaractere, 80, [=] {
        return Texte(reponse ? Suivi().InterlocuteurReponse.Lire() : Suivi().InterlocuteurEnvoi.Lire());
      })};
}
TDispositionExport DispositionSuivis() {
  // The student's ident and the first place of the followed absence or lateness.
  const auto source = [](bool place) -> TValeurExport {
    // The kind decides which table the number in Source belongs to; reading it in the other table
    // would give an unrelated record. `place` picks the first place when true and the student's
    // ident when false. Any other kind, or a source that is gone, leaves both columns blank.
    if (Suivi().GenreSource == GSS_Absence) {
      const auto a = Lie<TArticleAbsence>(TableAbsence(), Suivi().Source);
      return !a ? TValeurExport() : Nombre(place ? a->PlaceDebut : TableEleve().DonnerIdent(a->Eleve));
    }
    if (Suivi().GenreSource == GSS_Retard) {
      const auto r = Lie<TArticleRetard>(TableRetard(), Suivi().Source);
      return !r ? TValeurExport() : Nombre(place ? r->Place : TableEleve().DonnerIdent(r->Eleve));
    }
    return {};
  };
  // Each part is built once and its fields are then placed one by one, because the file mixes them
  // with other columns and gives the reply part in another order than the sending part.
  std::vector<TChampExport> envoi = ChampsPartieSuivi(false), reponse = ChampsPartieSuivi(true);
  // Declared as the peers read them: the sending part's action, agent, mode, kind, date and
  // interlocutor, the comment and the fields kept blank, the templates, then the reply part.
  return {"KOR_SUIVIS.DBF", TableSuivi, 1,
          [] {
            // Follow-ups of a student event are left out, and so are those with no sending action,
            // no reply action and no letter type. One of the three is enough to keep the row.
            const TArticleSuivi& s = Suivi();
            return s.GenreSource != GSS_EvenementEleve && (s.ActionEnvoi != 0 || s.ActionReponse != 0 || s.LettreType != 0);
          },
          Joindre({{{"IDENT", tcNumerique, 6, [] { return Nombre(Suivi().Ident); }},
                    {"IDELE", tcNumerique, 8, [=] { return source(false); }},
                    {"PLDEB", tcNumerique, 6, [=] { return source(true); }},
                    envoi[0], envoi[1], envoi[2], envoi[3], envoi[4], envoi[5],
                    {"NOMMOD", tcCaractere, 24, [] { return Texte(Suivi().Complement.Lire()); }},
                    {"ABS", tcNumerique, 1, [] { return Nombre(Suivi().GenreSource == GSS_Absence ? 1 : 0); }},
                    envoi[6], envoi[7],
                    {"COMM", tcCaractere, 50, [] { return Texte(Suivi().Commentaire.Lire()); }},
                    {"WEB", tcNumerique, 1, nullptr}, {"ADM", tcNumerique, 1, nullptr},
                    {"CAT", tcCaractere, 40, nullptr}, {"EVT", tcCaractere, 50, nullptr},
                    {"NOMEL", tcCaractere, 25, nullptr}, {"PRENOMEL", tcCaractere, 25, nullptr},
                    {"DATENAIS", tcDate, 8, nullptr}, {"NATIO", tcCaractere, 13, nullptr},
                    {"LET", tcCaractere, 20, [] { return LibelleLettre(Suivi().LettreType); }},
                    {"SMS", tcCaractere, 20, [] { return LibelleSMS(Suivi().SMSType); }},
                    {"CATLET", tcCaractere, 30, [] {
                       // The category comes from the letter type's own record, so a follow-up
                       // without a letter type gets an empty text here.
                       const auto l = Lie<TArticleLettreType>(TableLettreType(), Suivi().LettreType);
                       return Texte(l ? DonnerLibelleCategorieLettreType(l->Categorie) : "");
                     }},
                    reponse[6], reponse[3], reponse[4], reponse[5], reponse[1], reponse[7], reponse[0], reponse[2]}})};
}

// ---- Appreciations, grades: the service's class, subject, sub-subject and teacher ----
// The service of record number `service`: nothing when 0 or gone.
std::optional<TArticleService> Service(uint32_t service) { return Lie<TArticleService>(TableService(), service); }
// The space is added in every case, so an empty first name leaves the name followed by a space.
std::string NomPrenom(const std::string& nom, const std::string& prenom) { return nom + " " + prenom; }
TValeurExport NomEleve(uint32_t eleve) {
  const auto e = Lie<TArticleEleve>(TableEleve(), eleve);
  return e ? Texte(NomPrenom(e->Nom.Lire(), e->Prenom.Lire())) : TValeurExport();
}
TValeurExport ClasseDuService(uint32_t service) {
  // The class is taken from the service itself, even for a sub-service. A missing service and a
  // missing class give the same blank field.
  const auto s = Service(service);
  const auto c = s ? Lie<TArticleClasse>(TableClasse(), s->Classe) : std::nullopt;
  return c ? Texte(c->Nom.Lire()) : TValeurExport();
}
TValeurExport ProfesseurDuService(uint32_t service) {
  // As for the class, the teacher is the one recorded on the service itself, without going up to a
  // parent.
  const auto s = Service(service);
  const auto p = s ? Lie<TArticleProfesseur>(TableProfesseur(), s->Professeur) : std::nullopt;
  return p ? Texte(NomPrenom(p->Nom.Lire(), p->Prenom.Lire())) : TValeurExport();
}
// The long label of the subject of the main service: the service itself, or its parent for a
// sub-service.
TValeurExport MatiereDuService(uint32_t service) {
  auto s = Service(service);
  // A sub-service keeps a sub-subject number in Matiere, so looking it up in TableMatiere would
  // find the wrong record. Going up to the parent first avoids this. If the parent is gone, `s`
  // becomes empty and the field stays blank.
  if (s && EstSousService(*s)) s = Service(DonnerServicePere(service));
  const auto m = s ? Lie<TArticleMatiere>(TableMatiere(), s->Matiere) : std::nullopt;
  return m ? Texte(m->LibelleLong.Lire()) : TValeurExport();
}
TValeurExport SousMatiereDuService(uint32_t service) {
  const auto s = Service(service);
  // A main service has no sub-subject: the column stays blank, and its Matiere number is not
  // looked up in TableSousMatiere.
  if (!s || !EstSousService(*s)) return {};
  const auto m = Lie<TArticleSousMatiere>(TableSousMatiere(), s->Matiere);
  return m ? Texte(m->Nom.Lire()) : TValeurExport();
}
// `source` only when `condition` holds for the current row.
std::function<TValeurExport()> Si(std::function<bool()> condition, std::function<TValeurExport()> source) {
  // The condition is evaluated first and `source` is not called when it fails. Sources wrapped in
  // this way may therefore use what the condition guarantees, such as a course that exists,
  // without testing it again.
  return [=] { return condition() ? source() : TValeurExport(); };
}

const TArticleAppreciation& Appr() { return Courant<TArticleAppreciation>(TableAppreciation()); }
TDispositionExport DispositionAppreciations() {
  // Only an appreciation of a student whose kind is 0 to 7 gives more than its ident.
  const auto decrite = [] { return Appr().Eleve != 0 && Appr().Genre >= 0 && Appr().Genre <= 7; };
  return {"KOR_APPRECIATIONS.DBF", TableAppreciation, 1, nullptr,
          {{"IDENT", tcNumerique, 6, [] { return Nombre(Appr().Ident); }},
           {"PERIODE", tcCaractere, 20,
            Si(decrite, [] { return Texte(Appr().Periode == 0 ? "Annuelle" : DonnerLibellePeriode(Appr().Periode)); })},
           {"ELEVE", tcCaractere, 50, Si(decrite, [] { return NomEleve(Appr().Eleve); })},
           {"CLASSE", tcCaractere, 50, Si(decrite, [] { return ClasseDuService(Appr().Service); })},
           {"MATIERE", tcCaractere, 50, Si(decrite, [] {
              // An appreciation tied to a service shows the subject. Without a service the same
              // column shows what sort of general appreciation it is.
              if (Appr().Service != 0) return MatiereDuService(Appr().Service);
              // The literals are split after \xE9 because a hex escape takes every hex digit that
              // follows: the "c" of "ciation" would be read as part of the character code.
              static const char* const genres[] = {"Appr\xE9" "ciation du relev\xE9 de notes", "Appr\xE9" "ciation g\xE9n\xE9rale",
                                                   "Commentaire du bulletin", "Appr\xE9" "ciation CPE"};
              const int32_t g = Appr().Genre;
              // Kind 0 gives the first text, 1 to 3 the second, 4 to 6 the third and 7 the last;
              // kind 5, for example, gives "Commentaire du bulletin".
              return Texte(genres[g == 0 ? 0 : g <= 3 ? 1 : g <= 6 ? 2 : 3]);
            })},
           {"S-MATIERE", tcCaractere, 20, Si(decrite, [] { return SousMatiereDuService(Appr().Service); })},
           {"PROF", tcCaractere, 50, Si(decrite, [] { return ProfesseurDuService(Appr().Service); })},
           {"APPREC", tcCaractere, 250, Si(decrite, [] { return Texte(Appr().Texte.Lire()); })}}};
}

const TArticleNoteDEleve& NoteEl() { return Courant<TArticleNoteDEleve>(TableNoteDEleve()); }
// The service of the grade's assignment (0 when none).
uint32_t ServiceDeLaNote() {
  // A grade has no service of its own: it is reached through the assignment. An assignment that is
  // gone gives 0, which Service() takes as no service.
  const auto d = Lie<TArticleDevoir>(TableDevoir(), NoteEl().Devoir);
  return d ? d->Service : 0;
}
TDispositionExport DispositionNotes() {
  // Tests that the service record exists, not just that its number is not 0, so that the four
  // columns below are blank together when the service is gone.
  const auto avecService = [] { return Service(ServiceDeLaNote()).has_value(); };
  // The grade is written as text, and the assignment is given by its ident turned into text. A
  // grade without an assignment leaves DEVOIR blank along with the columns that depend on the
  // service.
  return {"KOR_NOTEDELEVES.DBF", TableNoteDEleve, 1, nullptr,
          {{"IDENT", tcNumerique, 6, [] { return Nombre(NoteEl().Ident); }},
           {"ELEVE", tcCaractere, 50, [] { return NomEleve(NoteEl().Eleve); }},
           {"NOTE", tcCaractere, 250, [] { return Texte(NoteVersChaine(TNote(NoteEl().Note), false, false, '.')); }},
           {"DEVOIR", tcCaractere, 50,
            [] { return NoteEl().Devoir == 0 ? TValeurExport() : Texte(std::to_string(TableDevoir().DonnerIdent(NoteEl().Devoir))); }},
           {"PROFESSEUR", tcCaractere, 50, Si(avecService, [] { return ProfesseurDuService(ServiceDeLaNote()); })},
           {"CLASSE", tcCaractere, 50, Si(avecService, [] { return ClasseDuService(ServiceDeLaNote()); })},
           {"MATIERE", tcCaractere, 50, Si(avecService, [] { return MatiereDuService(ServiceDeLaNote()); })},
           {"S-MATIERE", tcCaractere, 50, Si(avecService, [] { return SousMatiereDuService(ServiceDeLaNote()); })}}};
}

// ---- The homework book: one row per course content ----
const TArticleContenuDeCours& Contenu() { return Courant<TArticleContenuDeCours>(TableContenuDeCours()); }
// Makes a new copy at each call. Dereferencing the result without a test is correct only inside a
// source guarded by `avecCours`.
std::optional<TArticleCours> CoursDuContenu() { return Lie<TArticleCours>(TableCours(), Contenu().Cours); }
// The teachers of the content's course, "name first name", in the course's order.
std::vector<std::string> ProfesseursDuContenu() {
  std::vector<std::string> noms;
  for (uint32_t p : DonnerProfesseursDeCoursDeReference(Contenu().Cours))
    if (const auto prof = Lie<TArticleProfesseur>(TableProfesseur(), p)) noms.push_back(NomPrenom(prof->Nom.Lire(), prof->Prenom.Lire()));
  return noms;
}
TDispositionExport DispositionCahiersDeTextes() {
  // A content whose course no longer exists still gets its row, but with IDENT alone: every other
  // column is wrapped in Si with this condition.
  const auto avecCours = [] { return CoursDuContenu().has_value(); };
  std::vector<TChampExport> champs = {
      {"IDENT", tcNumerique, 6, [] { return Nombre(Contenu().Ident); }},
      {"MATIERE", tcCaractere, 50, Si(avecCours, [] {
         const auto m = Lie<TArticleMatiere>(TableMatiere(), CoursDuContenu()->Matiere);
         return Texte(m ? m->LibelleLong.Lire() : "AUCUNE MATIERE");
       })},
      {"DATE", tcCaractere, 50, Si(avecCours, [] {
         // A content may carry a set of weeks, and only the first one gives the date. An empty set
         // gives a week below 1, and the field stays blank.
         const int32_t semaine = TMethodesDomaine::DonnerPremiereSemaine(Contenu().Semaines);
         if (semaine < 1) return TValeurExport();
         // The course's place is within a week. It is combined with the week number into a place
         // of the year before it can be turned into a date.
         const double date = DonnerDateDePlace(DonnerPlaceAnnuelle(int32_t(CoursDuContenu()->Place), semaine));
         return Texte(DonnerLibelleDate(date, true) + " " + std::to_string(DecoderDate(date).Annee));
       })},
      {"HEURE", tcCaractere, 50, Si(avecCours, [] {
         const auto c = *CoursDuContenu();
         // The end is the limit reached after the whole duration: a course at place 4 lasting 2
         // places uses limits 4 and 6.
         return Texte(DonnerLibelleHeureLimitePlace(int32_t(c.Place)) + " \xE0 " +
                      DonnerLibelleHeureLimitePlace(int32_t(c.Place + c.Duree)));
       })}};
  // Static for the same reason as the names of the settings columns: the fields are given pointers
  // into these strings.
  static const std::string profs[10] = {"PROF1", "PROF2", "PROF3", "PROF4", "PROF5",
                                        "PROF6", "PROF7", "PROF8", "PROF9", "PROF10"};
  // There are ten columns however many teachers the course has. Two teachers fill PROF1 and PROF2
  // and leave the others blank, and an eleventh is not exported. The "AUCUN PROFESSEUR" text goes
  // into PROF1 only.
  for (size_t i = 0; i < 10; ++i)
    champs.push_back({profs[i].c_str(), tcCaractere, 50, Si(avecCours, [i] {
                        const std::vector<std::string> noms = ProfesseursDuContenu();
                        if (noms.empty() && i == 0) return Texte("AUCUN PROFESSEUR");
                        return i < noms.size() ? Texte(noms[i]) : TValeurExport();
                      })});
  champs.push_back({"TITRE", tcCaractere, 50, Si(avecCours, [] { return Texte(Contenu().Titre.Lire()); })});
  champs.push_back({"CONTENU", tcCaractere, 250, Si(avecCours, [] { return Texte(DonnerTexteContenuDeCours()); })});
  // All the pieces of homework go into one field, each ended by a line break. EcrireValeur keeps
  // only the first 250 chars of the result, so a long list is cut at the end.
  champs.push_back({"TRAVAIL", tcCaractere, 250, Si(avecCours, [] {
                      std::string travail;
                      ParcourirTravauxAFaireDuContenuDeCours(TableContenuDeCours().NumeroCourant(), [&] {
                        travail += DonnerTexteTravailAFaireCourant() + " pour le " +
                                   DonnerLibelleDateTravailAFaireCourant(true) + "\r\n";
                        return false;
                      });
                      return Texte(travail);
                    })});
  champs.push_back({"DOC_JOINTS", tcCaractere, 250, Si(avecCours, [] {
                      std::string documents;
                      ParcourirDocumentsJointsDuContenuDeCours(TableContenuDeCours().NumeroCourant(), [&] {
                        // The link record is copied here, not referenced, before the document's
                        // table is read. A link whose document is gone adds nothing to the text.
                        const auto lien = Courant<TArticleLienDocumentJoint>(TableLienDocumentJoint());
                        if (const auto d = Lie<TArticleDocumentJoint>(TableDocumentJoint(), lien.Document))
                          documents += d->LibellePublie.Lire() + "\r\n";
                        return false;
                      });
                      return Texte(documents);
                    })});
  return {"KOR_CAHIERS_DE_TEXTES.DBF", TableContenuDeCours, 0, nullptr, champs};
}

const std::map<std::string, TDispositionExport>& Dispositions() {
  // The map is built on the first call and kept. It can be shared by later exports because the
  // layouts hold closures and no data: each export reads the base as it is at that moment. Changes
  // to the layouts themselves are not possible after this.
  static const std::map<std::string, TDispositionExport> dispositions = [] {
    std::map<std::string, TDispositionExport> m;
    // The file name is the key. emplace does not replace an existing entry, so a second layout
    // with the same file name would be ignored silently.
    for (TDispositionExport d : {DispositionAbsences(), DispositionRetards(), DispositionMotifsAbsence(),
                                 DispositionMotifsRetard(), DispositionConstantes(), DispositionJoursFeries(),
                                 DispositionLettresTypes(), DispositionSMSTypes(),
                                 DispositionDispenses(), DispositionCOBA(), DispositionSuivis(),
                                 DispositionAppreciations(), DispositionNotes(), DispositionCahiersDeTextes()})
      m.emplace(d.Fichier, std::move(d));
    return m;
  }();
  return dispositions;
}

void EcrireValeur(TFichierDBase& contexte, const TChampExport& champ, const TValeurExport& valeur) {
  // An empty value leaves the field untouched, which is how blanks are made. It is not the same as
  // 0 or an empty text, which are both written.
  if (!valeur) return;
  // The kind of value is looked at before the type of the column, so text is cut to the column's
  // width and written as text whatever the type. Any other value is a double: a date column wider
  // than 8 gets the day and the time, one of 8 gets the day alone, and the rest are written as
  // numbers.
  if (const std::string* texte = std::get_if<std::string>(&*valeur))
    EcrireChampDBaseEnChaine(contexte, champ.Nom, texte->substr(0, champ.Longueur), true);
  else if (champ.Type == tcDate && champ.Longueur > 8)
    EcrireChampDBaseEnDateHeure(contexte, champ.Nom, std::get<double>(*valeur));
  else if (champ.Type == tcDate)
    EcrireChampDBaseEnDate(contexte, champ.Nom, std::get<double>(*valeur));
  else
    EcrireChampDBaseEnNombre(contexte, champ.Nom, std::get<double>(*valeur));
}

// Runs the files of a group in order, every table's position put back at the end; with
// `arreterSurEchec` the files after a failure are not written. Answers the files not written.
std::vector<std::string> ExporterGroupe(const std::string& dossier, std::initializer_list<const char*> fichiers,
                                        bool arreterSurEchec) {
  // The destructor restores the positions on every way out, including an exception, so each push
  // keeps its matching pop.
  struct TPositions {
    TPositions() { EmpilerPositionsBase(); }
    ~TPositions() { DepilerPositionsBase(); }
  } positions;
  echecExport = false;
  std::vector<std::string> nonEcrits;
  for (const char* fichier : fichiers) {
    // A skipped file counts as not written. In the ten-file absences group, a failure on the third
    // file returns eight names: that file and the seven after it.
    if (echecExport && arreterSurEchec) {
      nonEcrits.push_back(fichier);
      continue;
    }
    // The result of DonnerDispositionExport is dereferenced without a test, so each name in a
    // group must match the file name of a layout in Dispositions(), letter for letter.
    if (!ExporterDisposition(dossier, *DonnerDispositionExport(fichier))) {
      echecExport = true;
      nonEcrits.push_back(fichier);
    }
  }
  return nonEcrits;
}

}  // namespace

bool ExporterDisposition(const std::string& dossier, const TDispositionExport& d) {
  const std::filesystem::path chemin = std::filesystem::path(dossier) / d.Fichier;
  // A file the user made read-only is not replaced (the writer's rename would replace it).
  std::error_code erreur;
  // The error_code form does not throw. A file that does not exist yet is not a regular file, so
  // the test below lets the export go on and create it.
  const auto etat = std::filesystem::status(chemin, erreur);
  if (!erreur && std::filesystem::is_regular_file(etat) &&
      (etat.permissions() & (std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                             std::filesystem::perms::others_write)) == std::filesystem::perms::none)
    return false;
  TFichierDBase contexte;
  try {
    InitialiserDBase(chemin.string(), contexte);
    // The columns are declared before any row is written, in the same order as the sources are
    // called later. The 0 is the same for each field, whatever its type.
    for (const TChampExport& champ : d.Champs) AjouterChampDBase(champ.Nom, champ.Type, champ.Longueur, 0, contexte);
    // The list of rows is fixed before writing starts, with the filter already applied. Without a
    // table it holds a single 0, which gives the one row of the settings file.
    std::vector<uint32_t> numeros = d.Table ? d.Table().Numeros(d.Cle, d.Retenir) : std::vector<uint32_t>{0};
    if (!d.Table && d.NombreLignes) {
      // With NombreLignes the rows are the indexes 0 to n-1, which the sources get back through
      // LigneExportCourante. A count of 0 empties the list and gives a file with no row.
      numeros.resize(d.NombreLignes());
      for (size_t i = 0; i < numeros.size(); ++i) numeros[i] = uint32_t(i);
    }
    // Optional because a layout without a table has no position to hold. It is taken after Numeros
    // has run and lives until the function returns.
    std::optional<TTableDomaine::TPosition> position;
    if (d.Table) position.emplace(d.Table());
    size_t suivant = 0;
    EcrireFichierDBase(
        contexte, nullptr,
        [&](TFichierDBase& c) {
          // A record gone since the list was made is passed over.
          while (suivant < numeros.size() && d.Table && !LireArticleXi(d.Table().Xi(), numeros[suivant])) ++suivant;
          // Returning true ends the file; the return of false after a row asks for the next one.
          if (suivant >= numeros.size()) return true;
          // Must be set before the sources run, because those of a layout without a table use it
          // to find their row.
          ligneCourante = numeros[suivant++];
          // A field declared with a null source keeps its column in the file but is left blank on
          // each row.
          for (const TChampExport& champ : d.Champs)
            if (champ.Source) EcrireValeur(c, champ, champ.Source());
          return false;
        },
        nullptr);
    LibererDBase(contexte);
    return true;
  } catch (const EDBError&) {
    // The context is released on this path as on the normal one. Only EDBError is turned into a
    // false answer; any other exception goes on to the caller.
    LibererDBase(contexte);
    return false;
  }
}

const TDispositionExport* DonnerDispositionExport(const std::string& fichier) {
  // The pointer leads into the static map, so it stays valid until the program ends. A name
  // without a layout gives null.
  const auto it = Dispositions().find(fichier);
  return it == Dispositions().end() ? nullptr : &it->second;
}

std::vector<std::string> ExporterAbsencesEtRetards(const std::string& dossier) {
  // The files are written in this order and the group stops at the first failure, so the names
  // returned are always the end of this list.
  return ExporterGroupe(dossier,
                        {"KOR_ABSENCE.DBF", "KOR_RETARD.DBF", "KOR_MOTIFABS.DBF", "KOR_MOTIFRET.DBF",
                         "KOR_CONSTANTE.DBF", "KOR_JOURFERIE.DBF", "KOR_LETTRE.DBF",
                         "KOR_SMS.DBF", "KOR_SUIVIS.DBF", "KOR_DISPENSE.DBF"},
                        true);
}

std::vector<std::string> ExporterAbsencesCOBA(const std::string& dossier) {
  // With a single file in the group, the stop flag makes no difference: the answer is either empty
  // or this one name.
  return ExporterGroupe(dossier, {"COBA_NEX.DBF"}, false);
}

std::vector<std::string> ExporterAppreciationsEleves(const std::string& dossier) {
  return ExporterGroupe(dossier, {"KOR_APPRECIATIONS.DBF"}, false);
}
std::vector<std::string> ExporterNotesEleves(const std::string& dossier) {
  return ExporterGroupe(dossier, {"KOR_NOTEDELEVES.DBF"}, false);
}
std::vector<std::string> ExporterCahiersDeTextes(const std::string& dossier) {
  // The list returned is empty on success, as for the other exports, so callers test it for
  // emptiness and can show the names it holds.
  return ExporterGroupe(dossier, {"KOR_CAHIERS_DE_TEXTES.DBF"}, false);
}

double LireNombreChampDBase(TFichierDBase& contexte, const char* champ) {
  // A file without this column gives 0, the same as a column holding 0; callers cannot tell the
  // two apart. NaN and infinities also become 0, so that later range tests and casts work on an
  // ordinary number.
  double valeur = 0;
  if (ExisteChampDBase(contexte, champ)) LireChampDBaseEnNombre(contexte, champ, valeur);
  return std::isfinite(valeur) ? valeur : 0;
}
std::string LireTexteChampDBase(TFichierDBase& contexte, const char* champ, size_t longueur) {
  std::string texte;
  // A missing column gives an empty text. The cut below then has nothing to do, since substr(0, n)
  // accepts an empty string.
  if (ExisteChampDBase(contexte, champ)) LireChampDBaseEnChaine(contexte, champ, texte, true);
  return texte.substr(0, longueur);
}
TDateTime LireDateChampDBase(TFichierDBase& contexte, const char* champ) {
  // Day 0 stands for a date that is missing or unusable, the same convention as in Date() above,
  // where it is written as a blank field.
  TDateTime date = 0;
  if (ExisteChampDBase(contexte, champ)) LireChampDBaseEnDate(contexte, champ, date);
  return std::isfinite(date) ? date : 0;
}

// Gives the result of the last group that was run. It stays true until another group starts and
// resets it.
bool EchecExportDBase() { return echecExport; }
// For use by sources defined outside this unit, such as those of a layout that has NombreLignes.
// The value keeps the last row after the export ends.
size_t LigneExportCourante() { return ligneCourante; }

}  // namespace korvale
