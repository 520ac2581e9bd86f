/*
 * Imports absences, lateness, exemptions and follow-ups from another base's DBF files into the
 * current base. Reader routines registered in an import plan handle one record at a time and share
 * a report kept at file level. The constants and holiday readers only compare, setting a bit in
 * the report for a difference; the other readers do nothing once a bit is set, so they rely on
 * those two being read first. Letter types, SMS types and reasons must in turn precede the
 * absences and lateness that look them up by label, and follow-ups need their event already in the
 * base. After the plan has run, the user is told of the differences, or is offered the closing of
 * open absences and then shown the counts.
 */
#include "exchange/national/ImportAbsencesAutreBase.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveIdentification.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/PlanImport.h"
#include "exchange/national/Kor2DBase.h"
#include "foundation/system/ConversionsTexte.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMSType.h"
#include "platform/AffichageMessage.h"

namespace korvale {
namespace {

// The report is also the switch of the import: a nonzero `Drapeaux` makes the writing readers
// return at once, so a bit set late would not undo records already written.
TBilanAutreBase bilanAB;
// Set at the first holiday that does not match, so the remaining holiday records are skipped.
bool differenceJoursFeries = false;
// Filled by the absence reader. A number can go stale within the same import when a later record
// removes that absence, so it is checked again before closing.
std::vector<uint32_t> absencesOuvertes;  // record numbers

double NombreAB(TFichierDBase& c, const char* champ) { return LireNombreChampDBase(c, champ); }
std::string TexteAB(TFichierDBase& c, const char* champ, size_t longueur) { return LireTexteChampDBase(c, champ, longueur); }
// The date of field `champ`, or `defaut` when the file has none. The records are packed, so a
// date is read into an aligned local and then copied into its field.
TDateTime DateAB(TFichierDBase& c, const char* champ, TDateTime defaut) {
  if (ExisteChampDBase(c, champ)) LireChampDBaseEnDateHeure(c, champ, defaut);
  return defaut;
}
// Only the value 1 counts as true; another nonzero value reads as false.
bool DrapeauAB(TFichierDBase& c, const char* champ) { return NombreAB(c, champ) == 1; }
// The range test comes before the conversion because converting a double that does not fit in
// uint32_t is undefined. Negative, too large and NaN values all give 0, and a fraction is cut:
// 12.7 gives 12.
uint32_t PlaceAB(double valeur) { return valeur >= 0 && valeur < 4294967295.0 ? uint32_t(valeur) : 0; }

// The student of the record: name, first name and birth date, then (when asked) the national
// identifier; its record number, 0 when none.
uint32_t EleveAB(TFichierDBase& c, bool parNatio) {
  TTableDomaine::TPosition position(TableEleve());
  if (RechercherEleveParIdentite(TexteAB(c, "NOMEL", 25), TexteAB(c, "PRENOMEL", 25), LireDateChampDBase(c, "DATENAIS")))
    return TableEleve().NumeroCourant();
  // The identifier is tried only after the identity search fails, and an empty one is not searched
  // for.
  const std::string natio = TexteAB(c, "NATIO", 13);
  if (parNatio && !natio.empty() && RechercherEleveParIdentifiantNational(natio)) return TableEleve().NumeroCourant();
  return 0;
}

// The record number of the reason of `table` labelled `libelle`; 0 for none or an empty label.
template <class A>
uint32_t MotifDeLibelle(TTableDomaine& table, const std::string& libelle) {
  if (libelle.empty()) return 0;
  // The comparison is exact, including case, and the first record with the label wins.
  for (uint32_t numero : table.Numeros())
    if (CopieArticle<A>(table, numero).Libelle.Lire() == libelle) return numero;
  return 0;
}

// The letter type named `libelle` (any case), 0 when none or when the base holds no letter types.
uint32_t LettreTypeAB(const std::string& libelle) {
  if (libelle.empty() || TableLettreType().Xi() == nullptr) return 0;
  TTableDomaine::TPosition position(TableLettreType());
  return RechercherLettreTypeParLibelle(libelle) ? TableLettreType().NumeroCourant() : 0;
}
// The SMS type whose label is exactly `libelle`, 0 when none.
uint32_t SMSTypeAB(const std::string& libelle) {
  if (libelle.empty() || TableSMSType().Xi() == nullptr) return 0;
  // Unlike letter types, which are searched in any case, the label must match here character for
  // character.
  for (uint32_t numero : TableSMSType().Numeros())
    if (CopieArticle<TArticleSMSType>(TableSMSType(), numero).Libelle.Lire() == libelle) return numero;
  return 0;
}

// A letter type of the other base: its follow-up letter type made first when missing, then the
// letter type itself; one that exists already and has no document takes the record's delay,
// follow-up, document, date and flag. The document name is outside input: anything but a bare
// letter document name is dropped (the document itself stays in the other base's folder).
void LireLettresTypeAutreBase(TFichierDBase& c) {
  if (bilanAB.Drapeaux != 0 || TableLettreType().Xi() == nullptr) return;
  // The column and the field have opposite senses: a column value of 1 is stored as 0, and
  // anything else as 1.
  const auto nonModifiee = [&](const char* champ) { return uint8_t(NombreAB(c, champ) == 1 ? 0 : 1); };
  // Holds the follow-up's ident, not its record number, which is why the result of `LettreTypeAB`
  // goes through `DonnerIdent`. It stays 0 when there is no follow-up or it could not be made.
  int32_t suivante = 0;
  const std::string libelleSuivante = TexteAB(c, "SUIVL", 20);
  if (!libelleSuivante.empty()) {
    if (const uint32_t existante = LettreTypeAB(libelleSuivante)) {
      suivante = int32_t(TableLettreType().DonnerIdent(existante));
    } else {
      TArticleLettreType s{};
      s.Libelle.Ecrire(libelleSuivante);
      s.Categorie = uint8_t(NombreAB(c, "SUIVC"));
      s.NonModifiee = nonModifiee("SUIVMOD");
      // The ident is read from the current record straight after creation, before another search
      // can move the table.
      if (CreerLettreType(s)) suivante = int32_t(LettreTypeCourante().Ident);
    }
  }
  const std::string libelle = TexteAB(c, "LIB", 20);
  if (libelle.empty()) return;
  std::string document = TexteAB(c, "NOM", 30);
  // Only the name is dropped: the letter type is still imported, without a document.
  if (!EstNomDocumentLettreValide(document)) document.clear();
  TArticleLettreType l{};
  l.Libelle.Ecrire(libelle);
  l.Categorie = uint8_t(NombreAB(c, "CAT"));
  l.LettreTypeSuivante = suivante;
  l.Delai = int32_t(NombreAB(c, "DELAI"));
  l.NomFichier.Ecrire(document);
  l.NonModifiee = nonModifiee("MOD");
  l.DateFichier = DateAB(c, "DATE", l.DateFichier);
  // An infinite or NaN date is replaced by 0 before the record is stored.
  if (!std::isfinite(l.DateFichier)) l.DateFichier = 0;
  // A failed creation is not the end: the label may already exist, and the rest of the method then
  // tries to complete that record.
  if (CreerLettreType(l)) return;
  const uint32_t existante = LettreTypeAB(libelle);
  if (existante == 0) return;
  TTableDomaine::TPosition position(TableLettreType());
  // The search takes an ident, so the record number is converted first. It also makes the record
  // current for the copy below. A type that already has a document is left as it is.
  if (!RechercherLettreType(TableLettreType().DonnerIdent(existante)) || !LettreTypeCourante().NomFichier.Lire().empty())
    return;
  // Starting from a copy of the stored record keeps the fields not assigned below, such as its
  // category and label.
  TArticleLettreType e = LettreTypeCourante();
  e.Delai = l.Delai;
  e.LettreTypeSuivante = suivante;
  e.NomFichier.Ecrire(document);
  e.DateFichier = l.DateFichier;
  e.NonModifiee = l.NonModifiee;
  ModifierLettreType(e);
}

// An SMS type of the other base, for the students' guardians like the default ones.
void LireSMSTypeAutreBase(TFichierDBase& c) {
  if (bilanAB.Drapeaux != 0 || TableSMSType().Xi() == nullptr) return;
  const std::string libelle = TexteAB(c, "LIB", 20);
  if (!libelle.empty()) CreerSMSType(libelle, CST_Responsables, 0, TexteAB(c, "TEXT", 160));
}

// Compares the other base's time grid and calendar with this base's settings and writes nothing
// but bits. Places are plain numbers counted on that grid, so an absence could not be carried over
// between two different grids. `TexteCompatibilite` turns the same bits into text, so the two
// methods must change together.
void LireConstantesAutreBase(TFichierDBase& c) {
  const TParametresBase& p = ParametresBase();
  uint16_t& d = bilanAB.Drapeaux;
  if (NombreAB(c, "HEUREPJ") != p.GrilleHoraire.HeuresParJour) d |= 0x40;
  if (NombreAB(c, "PLACEPH") != p.GrilleHoraire.PlacesParHeure) d |= 0x80;
  if (LireDateChampDBase(c, "PREMDATE") != p.DebutAnneeScolaire) d |= 0x04;
  const TEntreeHeurePlace* premiere = EntreeHeurePlace(0, false);
  // Both sides are normalised so that two spellings of the same hour do not count as a difference.
  // A base without a first place compares as an empty text.
  if (NormaliserTexteHeure(TexteAB(c, "PREMHEURE", 5)) != NormaliserTexteHeure(premiere ? premiere->Libelle.Lire() : ""))
    d |= 0x02;
  if (NombreAB(c, "PLMIJOUR") != p.GrilleHoraire.PremierePlaceApresMidi) d |= 0x01;
  // Half-days are stored two per day, morning first: day 3 compares DEMIJ3M with index 6 and
  // DEMIJ3AM with index 7.
  for (int32_t jour = 0; jour < 7; ++jour) {
    const std::string j = std::to_string(jour);
    if ((NombreAB(c, ("DEMIJ" + j + "M").c_str()) == 1) != (p.DemiJourneesOuvrees[2 * jour] != 0) ||
        (NombreAB(c, ("DEMIJ" + j + "AM").c_str()) == 1) != (p.DemiJourneesOuvrees[2 * jour + 1] != 0))
      d |= 0x10;
    if ((NombreAB(c, ("JOUROUV" + j).c_str()) == 1) != (p.JoursOuvres[jour] != 0)) d |= 0x20;
  }
}

// Checks one holiday of the other base against the local table, without creating it when it is
// missing.
void LireJoursFeriesAutreBase(TFichierDBase& c) {
  if (differenceJoursFeries) return;
  const TDateTime debut = LireDateChampDBase(c, "DATEDEB"), fin = LireDateChampDBase(c, "DATEFIN");
  uint32_t parDebut = 0, parFin = 0;
  for (uint32_t numero : TableJourFerie().Numeros()) {
    const TArticleJourFerie j = CopieArticle<TArticleJourFerie>(TableJourFerie(), numero);
    // The start and the end are searched separately and must lead to the same record. With local
    // holidays 10 to 12 (record 1) and 20 to 22 (record 2), a file holiday 10 to 22 gives 1 and 2,
    // hence a difference.
    if (j.Debut == debut) parDebut = numero;
    if (j.Fin == fin) parFin = numero;
  }
  // The count catches holidays that exist only here: if the file announces 3 and this base has 4,
  // each file record could match and the calendars would still differ.
  if (NombreAB(c, "NBJFERIE") != TableJourFerie().Nombre() || parDebut == 0 || parDebut != parFin) {
    differenceJoursFeries = true;
    bilanAB.Drapeaux |= 0x08;
  }
}

// A reason of either table: created with its label, then its code, colour and flags.
template <class A>
void LireMotifAutreBase(TFichierDBase& c, TTableDomaine& table, bool (*creer)(std::string_view), bool (*modifier)(const A&),
               void (*completer)(TFichierDBase&, A&)) {
  if (bilanAB.Drapeaux != 0) return;
  const std::string libelle = TexteAB(c, "LIBELLE", 28);
  // When the creation is refused the method stops, so the file's code, colour and flags are not
  // written over a reason already in the base.
  if (libelle.empty() || !creer(libelle)) return;
  // Relies on the new reason being the table's current record. The copy keeps what the creation
  // filled in, and `modifier` writes it back as a whole.
  A motif = *reinterpret_cast<const A*>(table.Article());
  motif.Code.Ecrire(TexteAB(c, "CODE", 2));
  uint32_t couleur = 0;
  // A colour text that cannot be read leaves the colour given at creation.
  if (TexteVersCouleur(TexteAB(c, "COULEUR", 50), couleur)) motif.Couleur = couleur;
  // Adds the columns that differ between the two kinds of reason; it may be null.
  if (completer) completer(c, motif);
  modifier(motif);
}

void LireMotifsAbsenceAutreBase(TFichierDBase& c) {
  LireMotifAutreBase<TArticleMotifAbsence>(c, TableMotifAbsence(), CreerMotifAbsence, ModifierMotifAbsence,
                                  [](TFichierDBase& f, TArticleMotifAbsence& m) {
                                    m.Sante = DrapeauAB(f, "SANTE");
                                    m.Recevable = DrapeauAB(f, "RECEVABLE");
                                    m.HE = DrapeauAB(f, "HE");
                                    // The letter is read only from files with more than 8 columns;
                                    // with fewer, the field keeps its value from the creation.
                                    if (f.Champs.size() > 8) m.LettreType = LettreTypeAB(TexteAB(f, "LETTRE", 20));
                                    m.SMSType = SMSTypeAB(TexteAB(f, "SMS", 20));
                                  });
}
void LireMotifsRetardAutreBase(TFichierDBase& c) {
  LireMotifAutreBase<TArticleMotifRetard>(c, TableMotifRetard(), CreerMotifRetard, ModifierMotifRetard,
                                          [](TFichierDBase& f, TArticleMotifRetard& m) {
                                            if (f.Champs.size() > 4) m.LettreType = LettreTypeAB(TexteAB(f, "LETTRE", 20));
                                            m.SMSType = SMSTypeAB(TexteAB(f, "SMS", 20));
                                          });
}

uint32_t ProfesseurAB(TFichierDBase& c) {
  const std::string nom = TexteAB(c, "NOMPR", 30), prenom = TexteAB(c, "PRENOMPR", 16);
  if (nom.empty() && prenom.empty()) return 0;
  const uint32_t ident = DonnerNumeroProfesseurActifParNom(nom, prenom);
  // The search gives an ident while absences and lateness refer to record numbers, so it is
  // converted. 0 stays "no teacher" without going through the table.
  return ident == 0 ? 0 : TableProfesseur().DonnerReference(ident);
}

// Imports one absence, which takes the place of those of the same student that it overlaps. The
// order matters: the record is checked first, then the follow-ups are copied, the old absences
// deleted, the new one created and the follow-ups attached to it.
void LireAbsenceAutreBase(TFichierDBase& c) {
  if (bilanAB.Drapeaux != 0) return;
  const uint32_t eleve = EleveAB(c, true);
  if (eleve == 0) return;
  TArticleAbsence a;
  // Gives the fields that the file does not fill, including those of the wider layout below, a
  // defined starting value.
  InitialiserArticleAbsence(a);
  a.Eleve = eleve;
  a.Motif = MotifDeLibelle<TArticleMotifAbsence>(TableMotifAbsence(), TexteAB(c, "LIBMOTIF", 28));
  a.PlaceDebut = PlaceAB(NombreAB(c, "PLACEDEB"));
  a.PlaceFin = PlaceAB(NombreAB(c, "PLACEFIN"));
  // An end of 0 with a real start means the absence has not ended yet. It gets the special open
  // value before the next test, which would otherwise refuse it as ending before it starts.
  const bool ouverte = a.PlaceFin == 0 && a.PlaceDebut != 0;
  if (ouverte) a.PlaceFin = PLACE_ABSENCE_OUVERTE;
  // A closed absence that ends before its start, such as 120 to 118, is counted as refused and
  // shown in the final report. This happens before anything is deleted.
  if (a.PlaceFin < a.PlaceDebut) {
    ++bilanAB.Refuses;
    return;
  }
  // Half-days are kept in hundredths: 1.5 becomes 150. Rounding matters because 0.29 * 100 is
  // slightly under 29 in floating point and a plain conversion would give 28.
  a.DemiJournees = int32_t(std::lround(NombreAB(c, "DJBUL") * 100));
  a.Sante = DrapeauAB(c, "SANTE");
  a.Recevable = DrapeauAB(c, "RECEV");
  a.HE = DrapeauAB(c, "HE");
  a.Reglee = DrapeauAB(c, "REGLEE");
  // These columns are read only from files with more than 14 of them; otherwise the initial values
  // remain.
  if (c.Champs.size() > 14) {
    a.LettreType = LettreTypeAB(TexteAB(c, "LETTRE", 20));
    a.SMSType = SMSTypeAB(TexteAB(c, "SMS", 20));
    a.SelectionSMS = DrapeauAB(c, "SMSSEL");
    a.Selection = DrapeauAB(c, "SEL");
    a.Echeance = LireDateChampDBase(c, "ECH");
    a.Professeur = ProfesseurAB(c);
  }
  // The follow-ups of the student's absence starting at the same place are set aside, the
  // absences the new one overlaps go, and the follow-ups come back on the new absence.
  std::vector<TArticleSuivi> misDeCote;
  // This loop must finish before the next one, which deletes the absence the follow-ups are copied
  // from.
  for (uint32_t autre : AbsencesDeEleve(eleve))
    if (CopieArticle<TArticleAbsence>(TableAbsence(), autre).PlaceDebut == a.PlaceDebut)
      misDeCote = CopierSuivisDeSource(GSS_Absence, autre, false);
  for (uint32_t autre : AbsencesDeEleve(eleve)) {
    const TArticleAbsence x = CopieArticle<TArticleAbsence>(TableAbsence(), autre);
    // Both ends are inclusive. For a new absence 10 to 20, an existing one 5 to 9 stays, while one
    // from 20 to 25 is removed because place 20 is in both.
    if (!(x.PlaceFin < a.PlaceDebut || x.PlaceDebut > a.PlaceFin)) SupprimerAbsenceNumero(autre);
  }
  if (!CreerAbsence(a, false)) return;
  ++bilanAB.Absences;
  // Taken at once, while the new absence is still the current record; both the open list and the
  // follow-ups need this number.
  const uint32_t nouvelle = TableAbsence().NumeroCourant();
  if (ouverte) absencesOuvertes.push_back(nouvelle);
  if (!misDeCote.empty()) RecreerSuivisSurSource(misDeCote, nouvelle);
}

void LireRetardAutreBase(TFichierDBase& c) {
  if (bilanAB.Drapeaux != 0) return;
  const uint32_t eleve = EleveAB(c, true);
  if (eleve == 0) return;
  const uint32_t place = PlaceAB(NombreAB(c, "PLACE"));
  // The follow-ups of the lateness it replaces come back on the new one.
  std::vector<TArticleSuivi> misDeCote;
  // The follow-ups are copied before the lateness they belong to is deleted, and the place is
  // freed before the new one is created.
  if (const uint32_t existant = DonnerRetardEleveALaPlace(eleve, place)) {
    misDeCote = CopierSuivisDeSource(GSS_Retard, existant, false);
    SupprimerRetardDeNumero(existant);
  }
  // A file without the DUREE column gets this base's default duration; a column holding a negative
  // or oversized value gives 0.
  const uint32_t duree = ExisteChampDBase(c, "DUREE") ? PlaceAB(NombreAB(c, "DUREE")) : uint32_t(ParametresBase().DureeRetardParDefaut);
  const uint32_t motif = MotifDeLibelle<TArticleMotifRetard>(TableMotifRetard(), TexteAB(c, "LIBMOTIF", 28));
  if (!CreerRetard(eleve, place, motif, ExisteChampDBase(c, "NOMPR") ? ProfesseurAB(c) : 0, "", duree)) return;
  ++bilanAB.Retards;
  const uint32_t nouveau = TableRetard().NumeroCourant();
  // The creation takes only the main fields, so the rest is set on a copy of the new record and
  // saved by `ModifierRetard`.
  TArticleRetard r = RetardCourant();
  r.Reglee = DrapeauAB(c, "REGLE");
  r.SMSType = SMSTypeAB(TexteAB(c, "SMS", 20));
  if (c.Champs.size() > 9) {
    r.LettreType = LettreTypeAB(TexteAB(c, "LETTRE", 20));
    r.SelectionSMS = DrapeauAB(c, "SMSSEL");
    r.Selection = DrapeauAB(c, "SEL");
    r.Echeance = LireDateChampDBase(c, "ECH");
  }
  ModifierRetard(r);
  if (!misDeCote.empty()) RecreerSuivisSurSource(misDeCote, nouveau);
}

// The subject of the exemption: its label and code, or its long label (what the export writes)
// and code.
uint32_t MatiereDispense(const std::string& libelle, const std::string& code) {
  for (uint32_t numero : TableMatiere().Numeros()) {
    const TArticleMatiere m = CopieArticle<TArticleMatiere>(TableMatiere(), numero);
    // The code must match in both cases. LIBMAT is read on 30 characters, so a longer long label
    // is cut to 30 before the comparison; without that it could not be found.
    if (m.Code.Lire() == code && (m.Libelle.Lire() == libelle || m.LibelleLong.Lire().substr(0, 30) == libelle))
      return numero;
  }
  return 0;
}

void LireDispenseAutreBase(TFichierDBase& c) {
  if (bilanAB.Drapeaux != 0) return;
  // Here the student is searched by identity alone, without the national identifier used for
  // absences and lateness.
  const uint32_t eleve = EleveAB(c, false);
  const uint32_t matiere = MatiereDispense(TexteAB(c, "LIBMAT", 30), TexteAB(c, "CODEMAT", 16));
  if (eleve == 0 || matiere == 0) return;
  if (CreerDispense(eleve, matiere, TexteAB(c, "COM", 40), LireDateChampDBase(c, "DATEDEB"), LireDateChampDBase(c, "DATEFIN")))
    ++bilanAB.Dispenses;
}

// The follow-up action labelled `libelle` in list `envoi`, created with `code` when missing;
// 0 for an empty label, -1 when it could not be made.
int64_t ActionAutreBase(const std::string& libelle, uint8_t envoi, const std::string& code) {
  // The result is 64 bits wide so that -1 for a failure cannot be confused with a 32-bit record
  // number, nor with 0, which means that no action was asked for.
  if (libelle.empty()) return 0;
  TTableDomaine::TPosition position(TableActionDeSuivi());
  if (RechercherActionDeSuiviParLibelle(libelle, envoi)) return TableActionDeSuivi().NumeroCourant();
  if (!CreerActionDeSuivi(libelle, code, int32_t(DonnerNombreActionsDeSuivi()) + 1)) return -1;
  // The creation takes no list, so an action for the nonzero list is moved there afterwards; a
  // later search by label and list can then find it.
  if (envoi != 0) ModifierEnvoiActionDeSuivi(envoi);
  return TableActionDeSuivi().NumeroCourant();
}

// The staff member named so, created (with its function) when missing; 0 when none.
uint32_t AgentAutreBase(const std::string& nom, const std::string& prenom, const std::string& fonction) {
  if (nom.empty() && prenom.empty()) return 0;
  TTableDomaine::TPosition position(TableAgent());
  if (RechercherAgentParNom(nom, prenom)) return TableAgent().NumeroCourant();
  if (!CreerAgent(nom, prenom)) return 0;
  // Only a newly created staff member receives the function; one found by name returned earlier
  // and keeps its own. If the function can be neither found nor created, the person is still kept
  // without one.
  if (!fonction.empty()) {
    uint32_t f = DonnerFonctionDeLibelle(fonction, 0);
    if (f == 0 && CreerFonction(fonction, 0)) f = TableFonction().NumeroCourant();
    if (f != 0) ModifierFonctionAgentCourant(f);
  }
  return TableAgent().NumeroCourant();
}

// The letter action: the first follow-up action labelled as the letter's (either translation).
uint32_t ActionCourrierAutreBase() {
  // Both translations are tried because the action may carry either label. An empty translation is
  // skipped so that it cannot match an action without a label.
  const std::string libelles[] = {Traduire("KorActionDeSuiviCourrier"), Traduire("KorActionDeSuiviCourrier2")};
  for (uint32_t numero : TableActionDeSuivi().Numeros()) {
    const std::string libelle = CopieArticle<TArticleActionDeSuivi>(TableActionDeSuivi(), numero).Libelle.Lire();
    for (const std::string& l : libelles)
      if (!l.empty() && libelle == l) return numero;
  }
  return 0;
}

// A follow-up of an absence (ABS 1) or a lateness of the student of ident IDELE starting at
// PLDEB, with its sending and reply parts; nothing when the event or an action is missing.
void LireSuiviAutreBase(TFichierDBase& c) {
  if (bilanAB.Drapeaux != 0 || TableSuivi().Xi() == nullptr || TableActionDeSuivi().Xi() == nullptr ||
      TableAgent().Xi() == nullptr)
    return;
  // The student is found by ident alone, with no fallback on name or birth date, then converted to
  // the record number that the event searches expect.
  const uint32_t eleve = TableEleve().DonnerReference(PlaceAB(NombreAB(c, "IDELE")));
  const uint32_t place = PlaceAB(NombreAB(c, "PLDEB"));
  if (eleve == 0) return;
  TArticleSuivi s{};
  // The event is matched by student and starting place, so it must already be in the base,
  // imported or not. ABS values other than 1 mean lateness.
  if (NombreAB(c, "ABS") == 1) {
    s.GenreSource = GSS_Absence;
    for (uint32_t a : AbsencesDeEleve(eleve))
      if (CopieArticle<TArticleAbsence>(TableAbsence(), a).PlaceDebut == place) s.Source = a;
  } else {
    s.GenreSource = GSS_Retard;
    s.Source = DonnerRetardEleveALaPlace(eleve, place);
  }
  if (s.Source == 0) return;
  const int64_t envoi = ActionAutreBase(TexteAB(c, "LIBACT", 25), uint8_t(NombreAB(c, "ENVOI") == 1), TexteAB(c, "CODEACT", 5));
  const int64_t reponse =
      ActionAutreBase(TexteAB(c, "LIBACTR", 25), uint8_t(NombreAB(c, "ENVOIR") == 1), TexteAB(c, "CODEACTR", 5));
  // A failed action drops the whole follow-up rather than storing half of it. An empty label gives
  // 0, which passes.
  if (envoi < 0 || reponse < 0) return;
  s.ActionEnvoi = uint32_t(envoi);
  s.ActionReponse = uint32_t(reponse);
  s.AgentEnvoi = AgentAutreBase(TexteAB(c, "NOMAGT", 30), TexteAB(c, "PRENOMAGT", 16), TexteAB(c, "FCTAGT", 30));
  s.AgentReponse = AgentAutreBase(TexteAB(c, "NOMAGTR", 30), TexteAB(c, "PRENOMAGTR", 16), TexteAB(c, "FCTAGTR", 30));
  s.Complement.Ecrire(TexteAB(c, "NOMMOD", 24));
  s.InterlocuteurEnvoi.Ecrire(TexteAB(c, "INTERL", 80));
  s.InterlocuteurReponse.Ecrire(TexteAB(c, "INTERLR", 80));
  s.Commentaire.Ecrire(TexteAB(c, "COMM", 50));
  s.DateEnvoi = DateAB(c, "DATE", s.DateEnvoi);
  s.DateReponse = DateAB(c, "DATER", s.DateReponse);
  if (!std::isfinite(s.DateEnvoi)) s.DateEnvoi = 0;
  if (!std::isfinite(s.DateReponse)) s.DateReponse = 0;
  // The number of columns tells the layouts apart: under 20 is the older one, which has its letter
  // in NOMMOD instead of LET.
  if (c.Champs.size() < 20) {
    // The older layout: NOMMOD names the letter, whose action opens the follow-up; without a
    // letter, a first part that sends nothing is the reply.
    const std::string modele = TexteAB(c, "NOMMOD", 24);
    if (!modele.empty()) {
      s.LettreType = LettreTypeAB(modele);
      // A letter missing from this base does not stop the follow-up; the flag only adds a message
      // at the end of the import.
      if (s.LettreType == 0) bilanAB.ProblemeLettreType = true;
      // Replaces the action read from LIBACT, which is kept only when this base has no letter
      // action.
      if (const uint32_t courrier = ActionCourrierAutreBase()) s.ActionEnvoi = courrier;
    } else if (NombreAB(c, "ENVOI") != 1) {
      // The sending part is copied to the reply part before being emptied; in the other order the
      // values would be lost. The reply read from the file is overwritten.
      s.ActionReponse = s.ActionEnvoi;
      s.AgentReponse = s.AgentEnvoi;
      s.DateReponse = s.DateEnvoi;
      s.InterlocuteurReponse = s.InterlocuteurEnvoi;
      s.ActionEnvoi = s.AgentEnvoi = 0;
      s.DateEnvoi = 0;
      s.InterlocuteurEnvoi.Ecrire("");
    }
  } else {
    s.LettreType = LettreTypeAB(TexteAB(c, "LET", 20));
  }
  s.SMSType = SMSTypeAB(TexteAB(c, "SMS", 20));
  if (CreerSuivi(s)) ++bilanAB.Suivis;
}

}  // namespace

// Builds the plan in three steps: the groups, then the files with their reader routines, then the
// links between them. The links name both sides, so they come last. The number 6 is also the one
// `ImporterAbsencesAutreBase` uses to find the absence file again.
void DeclarerFichiersAutreBase() {
  CreerPlanImport();
  CreerRelationsPlanImport();
  // \xE9 is a single Latin-1 byte, and the escape ends at the "s", which is not a hexadecimal
  // digit. The group names in the table below must have the same bytes for the links to match.
  for (const char* groupe : {"Constantes", "JoursFeri\xE9s", "LettresType", "SMSType", "Absence", "Retard", "Dispense", "Suivis"})
    DeclarerElementPlanImport(false, groupe, "", nullptr, 6);
  // The rows follow the dependencies: comparisons first, then letter and SMS types, each reason
  // file before the events that use it, and follow-ups last. Keep that order when adding a file.
  const struct {
    const char* Fichier;
    TRoutineLecturePlan Lecture;
    const char* Groupe;
    bool Composition;
  } fichiers[] = {{"KOR_CONSTANTE.DBF", LireConstantesAutreBase, "Constantes", true},
                  {"KOR_JOURFERIE.DBF", LireJoursFeriesAutreBase, "JoursFeri\xE9s", true},
                  {"KOR_LETTRE.DBF", LireLettresTypeAutreBase, "LettresType", false},
                  {"KOR_SMS.DBF", LireSMSTypeAutreBase, "SMSType", false},
                  {"KOR_MOTIFABS.DBF", LireMotifsAbsenceAutreBase, "Absence", false},
                  {"KOR_ABSENCE.DBF", LireAbsenceAutreBase, "Absence", true},
                  {"KOR_MOTIFRET.DBF", LireMotifsRetardAutreBase, "Retard", false},
                  {"KOR_RETARD.DBF", LireRetardAutreBase, "Retard", true},
                  {"KOR_DISPENSE.DBF", LireDispenseAutreBase, "Dispense", true},
                  {"KOR_SUIVIS.DBF", LireSuiviAutreBase, "Suivis", true}};
  for (const auto& f : fichiers) DeclarerElementPlanImport(true, f.Fichier, "", f.Lecture, 6);
  for (const auto& f : fichiers) DeclarerRelationPlanImport(f.Composition, f.Groupe, f.Fichier, 6);
}

std::string TexteCompatibilite(uint16_t d) {
  if (d == 0) return {};
  // Another base altogether: its other differences do not matter.
  if (d & 0x200)
    return Traduire("KorImportAbsenceIdentificateurBaseDifferent") + "\r\n" +
           Traduire("KorImportAbsenceImportSeulementAvecFichierDBF");
  std::string texte = Traduire("KorImportAbsenceBaseDif") + "\r\n";
  // The four grid differences share one sentence, with their details in brackets: 0xC0 lists hours
  // per day and places per hour, separated by a comma.
  if (d & (0x02 | 0x40 | 0x80 | 0x01)) {
    std::string grille;
    bool premier = true;
    for (const auto& [bit, cle] : {std::pair<uint16_t, const char*>{0x02, "KorImportAbsenceGrilleDifPremiereHeure"},
                                   {0x40, "KorImportAbsenceGrilleDifHeuresParJour"},
                                   {0x80, "KorImportAbsenceGrilleDifPlacesParHeure"},
                                   {0x01, "KorImportAbsenceGrilleDifPlaceMiJournee"}})
      if (d & bit) {
        grille += (premier ? "" : ",") + Traduire(cle);
        premier = false;
      }
    texte += Traduire("KorImportAbsenceGrilleDif") + " (" + grille + ").\r\n";
  }
  if (d & 0x04) texte += Traduire("KorImportAbsencePremDateDif") + "\r\n";
  if (d & 0x08) texte += Traduire("KorImportAbsencejourferiedif") + "\r\n";
  // Half-days and whole days share one sentence, so it appears once even when both bits are set.
  if (d & (0x10 | 0x20)) texte += Traduire("KorImportAbsenceouvresDif") + "\r\n";
  return texte + Traduire("KorImportAbsenceImportImp");
}

// True means that differences were found and shown, so the caller must stop; false means the
// import may go on.
bool VerifierCompatibilite(uint16_t drapeaux) {
  if (drapeaux == 0) return false;
  AfficherMessage(true, TexteCompatibilite(drapeaux), "", kmInformation, bmOk);
  return true;
}

std::string DonnerBilanAutreBase(const TBilanAutreBase& b) {
  // None, "une ..." for one, or the number and the plural text.
  const auto ligne = [](int32_t n, const char* aucun, const char* un, const char* plusieurs) {
    // Zero and one have their own full texts; only the plural is preceded by the number.
    if (n == 0) return Traduire(aucun);
    if (n == 1) return " " + Traduire(un);
    return std::to_string(n) + " " + Traduire(plusieurs);
  };
  std::string texte = Traduire("KorImportAbsenceReussi") + "\r\n  " +
                      ligne(b.Absences, "KorImportAbsenceAucuneAbsImportee", "KorImportAbsenceUneAbsImportee",
                            "KorImportAbsenceAbsImportees") +
                      "\r\n  " +
                      ligne(b.Retards, "KorImportAbsenceAucunRetardImporte", "KorImportAbsenceUnRetardImporte",
                            "KorImportAbsenceRetardsImportes") +
                      "\r\n  " +
                      ligne(b.Dispenses, "KorImportAbsenceAucunDispenseImporte", "KorImportAbsenceUnDispenseImporte",
                            "KorImportAbsenceDispensesImportes");
  // Refused absences get a line only when there are some, unlike the three counts above, which are
  // shown even at zero.
  if (b.Refuses > 0) texte += "\r\n  " + std::to_string(b.Refuses) + " " + Traduire("KorImportAbsenceAbsencesRefusees");
  return texte;
}

// Runs a whole import and shows its outcome. The plan must have been declared beforehand. The
// report is returned on all paths, and after an exception it holds what was counted up to then.
TBilanAutreBase ImporterAbsencesAutreBase() {
  // The state outlives a call, so it is cleared first: a bit left from an earlier import would
  // block all the writing readers.
  bilanAB = {};
  differenceJoursFeries = false;
  absencesOuvertes.clear();
  try {
    ExecuterPlanImport();
  } catch (const std::exception&) {
    AfficherMessage(true, Traduire("KorImportAbsenceEchec"), "", kmInformation, bmOk);
    return bilanAB;
  }
  // With a difference the writing readers did nothing, so there is neither an absence to close nor
  // a count to show.
  if (VerifierCompatibilite(bilanAB.Drapeaux)) return bilanAB;
  // A negative index means the absence file is not in the plan; the closing is then not offered,
  // but the report still appears.
  const int32_t fichier = ChercherElementPlanImport(6, "KOR_ABSENCE.DBF");
  if (fichier >= 0)
    ProposerFermetureAbsencesOuvertes(absencesOuvertes, ElementsPlanImport()[size_t(fichier)].Chemin,
                                      Traduire("KorImportAbsenceDesAbsencesOuvertesOntEteImportees"));
  AfficherMessage(true, DonnerBilanAutreBase(bilanAB), "", kmInformation, bmOk);
  if (bilanAB.ProblemeLettreType)
    AfficherMessage(true, Traduire("KorImportAbsenceProblemeLettreType"), "", kmInformation, bmOk);
  absencesOuvertes.clear();
  return bilanAB;
}

// Closes the given absences at the last place of the day the file was written, after asking the
// user once for all of them. With an empty list, no usable file date or another answer than yes,
// they stay open.
void ProposerFermetureAbsencesOuvertes(const std::vector<uint32_t>& absences, const std::string& chemin,
                                       const std::string& question) {
  if (absences.empty()) return;
  // The file's day: the open absences end with its last place, when the user agrees.
  std::error_code erreur;
  // The form with an error code does not throw when the file is missing or unreadable; the day
  // then becomes 0 and the method stops below.
  const auto ecrit = std::filesystem::last_write_time(chemin, erreur);
  // Days since 30/12/1899, as the base counts them (the local day of the file's time).
  const double secondes =
      erreur ? 0 : std::chrono::duration<double>(std::chrono::file_clock::to_sys(ecrit).time_since_epoch()).count();
  // 25569 is the number of days from 30/12/1899 to 01/01/1970, where the system clock starts. For
  // 129600 seconds, a day and a half, the sum is 25570.5 and the day 25570.
  const TDateTime jour = erreur ? 0 : std::floor(25569 + secondes / 86400);
  if (jour <= 0) return;
  const std::string texte = question + " " + DateCourteVersTexte(jour) + " ?";
  if (AfficherMessage(true, texte, "", kmConfirmation, 1 | 2) != reponseOui) return;
  // The last place of a day is the one before the first place of the next: if the next day starts
  // at 960, this gives 959.
  const uint32_t derniere = uint32_t(DonnerPlaceDeDate(jour + 1) - 1);
  // Each number is checked again, since the absence may have been deleted or closed in the
  // meantime. One starting after the file's day stays open, as closing it would put its end before
  // its start.
  for (uint32_t numero : absences)
    if (PositionnerAbsence(numero) && EstAbsenceOuverte() && derniere >= AbsenceCourante().PlaceDebut)
      FermerAbsenceOuverteA(derniere);
}

// Registers the import under number 7. The returned report is dropped there because the user has
// already seen the messages.
void InitialiserImportAbsencesAutreBase() { InstallerImportAbsences(7, [] { ImporterAbsencesAutreBase(); }); }

}  // namespace korvale
