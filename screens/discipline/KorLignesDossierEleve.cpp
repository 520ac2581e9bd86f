/*
 * Builds an in-memory table of rows for students' dossiers, one row per listed dossier and one per
 * element of an expanded dossier, and counts the same kinds of element for the recap texts.
 * RemplirTableLignesDossierEleve recreates the table, walks the students' dossiers and adds the
 * rows; readers then go through them in key order with ParcourirLignesDossierEleve and read the
 * current one from the table's own buffer. The recap is a separate path:
 * CalculerRecapitulatifElevesSelectionnes fills the shared counts and class averages, which must
 * be done before DonnerTexteRecapitulatif reads the counts. Source tables that are not served
 * yield no rows, empty texts or zero counts.
 */
#include "screens/discipline/KorLignesDossierEleve.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "domain/orders/OrdresEntite.h"
#include "domain/orders/OrdresKor_Dossier.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorActeurDossier.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorCommunication.h"
#include "domain/schoollife/KorCourrierEnvoye.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/schoollife/MotifsCommuns.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/Traduction.h"
#include "messaging/letters/KorLettreType.h"
#include "screens/general/SelectionCourante.h"

namespace korvale {

// Indexed by element kind, so the order of the entries must follow the GED_ values. The last
// entry, with its empty letter and labels, stands in for kinds outside the list. The translation
// keys are looked up exactly as spelt here, so respelling one would send its label to the default
// text beside it.
const std::array<TGenreElementAffiche, NOMBRE_GENRES_ELEMENT> GenresElementAffiches = {{
    {"A", RGB(0xF5, 0xDE, 0xB3), "EncAffInfosEleveDossierAbsence", "absence", "EncAffInfosEleveDossierAbsences",
     "absences", "Absence"},
    {"R", RGB(0xDA, 0xDE, 0xFF), "EncAffInfosEleveDossierRetard", "retard", "EncAffInfosEleveDossierRetards", "retards",
     "Retard"},
    {"D", RGB(0xCC, 0xFF, 0x99), "EncAffInfosEleveDossierDispense", "dispense", "EncAffInfosEleveDossierDispenses",
     "dispenses", "Dispense"},
    {"P", RGB(0xFF, 0x99, 0x33), "EncAffInfosEleveDossierPuntion", "punition", "EncAffInfosEleveDossierPuntions",
     "punitions", "Punition"},
    {"S", RGB(0xFF, 0x33, 0x33), "EncAffInfosEleveDossierSanction", "sanction", "EncAffInfosEleveDossierSanctions",
     "sanctions", "Sanction"},
    {"C", RGB(0xCC, 0xFF, 0xFF), "EncAffInfosEleveDossierCourrier", "courrier", "EncAffInfosEleveDossierCourriers",
     "courriers", "Courrier"},
    {"", RGB(0xB4, 0xD2, 0xB8), "", "", "", "", ""},
}};
const std::array<TColor, 4> CouleursCategorieDossier = {RGB(0xCC, 0x33, 0x33), RGB(0x33, 0x99, 0x33),
                                                        RGB(0x33, 0x66, 0xCC), RGB(0xCC, 0x66, 0x33)};

// A kind past the end is clamped to the last entry rather than read out of bounds.
TColor DonnerCouleurGenreElement(uint8_t genre) {
  return GenresElementAffiches[std::min<size_t>(genre, NOMBRE_GENRES_ELEMENT - 1)].Couleur;
}
// Categories 0 to 3 have a colour; a higher one gives 0, which is black as an RGB value.
TColor DonnerCouleurCategorieDossier(uint8_t categorie) {
  return categorie < CouleursCategorieDossier.size() ? CouleursCategorieDossier[categorie] : TColor(0);
}

// Both an unknown extension and a known table without an open handle count as not served. Callers
// test this before they touch a table's records.
bool EstTableServie(std::string_view extension) {
  const TTableDomaine* t = DonnerTableDomaine(extension);
  return t != nullptr && t->Xi() != nullptr;
}

// Null until the table is created and again after it is destroyed. The start of the memory it
// points to doubles as the buffer of the current row.
PXi TableLignesDossierEleve = nullptr;
// Totals over the selected students, one slot per kind. AjouterCompteursEleve adds to the first
// six, so the slot of the neutral kind stays 0.
std::array<int32_t, NOMBRE_GENRES_ELEMENT> NombresElementsDossier{};
// Whole-number averages for one class. Both the recap and TexteMoyenneElementsClasse overwrite
// them, so they hold the result of whichever ran last.
std::array<int32_t, 6> MoyennesElementsClasse{};
TCriteresExtractionDossier CriteresExtractionDossier;

namespace {

// Key of the work table itself. The three constants below are key numbers of the source tables and
// must match the keys those tables define, since the sort ranks of the rows are taken from them.
constexpr int32_t CLE_ELEVE_DOSSIER_ELEMENT = 1;
constexpr int32_t CLE_NOMS_ELEVES = 2;            // students: name, first name, birth date
constexpr int32_t CLE_DOSSIERS_EXTRACTION = 4;    // dossiers: extraction mark, student, date
constexpr int32_t CLE_ELEMENTS_DOSSIER = 3;       // elements: dossier

// Set back to 0 whenever the work table is destroyed or created: a number kept from an earlier
// table could designate an unrelated row in the next one.
uint32_t derniereLigne = 0;

bool EstServie(std::string_view extension) { return EstTableServie(extension); }  // the row added last, whose end-of-dossier mark a next element clears

// The width counts char units, not displayed characters; a shorter text is returned unchanged.
std::string Couper(std::string texte, size_t largeur) {
  if (texte.size() > largeur) texte.resize(largeur);
  return texte;
}
// "dd/mm" and "dd/mm/yy" of a date.
std::string JourMois(TDateTime date) { return DateCourteVersTexte(date).substr(0, 5); }
// Drops the century: "14/03/2024" gives "14/03/" followed by "24". The length test matters because
// substr throws when its start lies past the end of a short text.
std::string JourMoisAnnee(TDateTime date) {
  const std::string t = DateCourteVersTexte(date);
  return t.substr(0, 6) + (t.size() >= 10 ? t.substr(8, 2) : std::string());
}
// Record `numero` of the table of `extension`, zero-filled when the table is not served or has none.
template <class T>
T Copie(std::string_view extension, uint32_t numero) {
  // Callers recognise a missing record by a zero field such as Ident or Eleve, so the zero
  // initialisation must stay.
  T article{};
  if (EstServie(extension)) CopierArticleXi(DonnerTableDomaine(extension)->Xi(), numero, &article);
  return article;
}
// Gives the rank of a record within one key of its table, not its record number; 0 when the table
// has no handle.
uint32_t PositionDans(const TTableDomaine& table, uint32_t numero, int32_t cle) {
  return table.Xi() == nullptr ? 0 : DonnerPositionArticleXi(table.Xi(), numero, cle);
}

// A failed insertion returns 0 and leaves derniereLigne on the previous row, so the next element
// still clears the mark of a row that exists.
uint32_t Ajouter(const TLigneDossierEleve& ligne) {
  const uint32_t numero = AjouterDepuisXi(TableLignesDossierEleve, &ligne);
  if (numero != 0) derniereLigne = numero;
  return numero;
}

// The texts of an element row by its kind, from the element's own record.
void RemplirTextesElement(TLigneDossierEleve& l, uint8_t genre, uint32_t numero) {
  // A kind without a case leaves the texts as they were initialised; the row is still added by the
  // caller, with the neutral letter and colour.
  switch (genre) {
    case GED_Absence: {
      const TArticleAbsence a = Copie<TArticleAbsence>(".ABE", numero);
      // The name is written before the record is checked, so an absence whose record cannot be
      // copied still shows its kind, without dates. Late arrivals and dispenses follow the same
      // pattern.
      l.NomElement.Ecrire("Absence");
      // Absences store places in the timetable grid, not dates, so both ends go through
      // DonnerDateDePlace. The end is the effective one computed from the record, not a raw field.
      if (a.Eleve != 0)
        l.TexteDate.Ecrire("Du " + JourMois(DonnerDateDePlace(int32_t(a.PlaceDebut))) + " au " +
                           JourMois(DonnerDateDePlace(int32_t(DonnerFinEffective(a)))));
      break;
    }
    case GED_Retard: {
      const TArticleRetard r = Copie<TArticleRetard>(".RET", numero);
      l.NomElement.Ecrire("Retard");
      if (r.Eleve != 0) l.TexteDate.Ecrire(JourMois(DonnerDateDePlace(int32_t(r.Place))));
      break;
    }
    case GED_Dispense: {
      const TArticleDispense d = Copie<TArticleDispense>(".DIS", numero);
      l.NomElement.Ecrire("Dispense");
      if (d.Eleve != 0) l.TexteDate.Ecrire("du " + DateCourteVersTexte(d.Debut) + " au " + DateCourteVersTexte(d.Fin));
      break;
    }
    case GED_Punition:
      if (!EstServie(".PUN")) break;
      // The label and kind functions called inside take no punishment number: they work on the
      // current punishment, so these calls have to stay within the callback.
      TablePunition().SurReference(numero, [&] {
        const TArticlePunition& p = PunitionCourante();
        l.NomElement.Ecrire(Couper(DonnerLibelleNaturePunitionDePunition(), 80));
        l.TexteDate.Ecrire("le " + DateCourteVersTexte(p.DateDemande));
        l.RespAdministratif.Ecrire(Couper(p.NumeroProfesseurDemandeur != 0
                                              ? DonnerNomProfesseurDeReference(p.NumeroProfesseurDemandeur, false, 0)
                                              : DonnerNomAgentDeArticle(p.NumeroAgentDemandeur),
                                          80));
        // An exclusion from class names the teacher; the punishments carry no reason list here.
        if (DonnerGenrePunitionCourante() == GNP_ExclusionCours)
          l.CommentaireElement.Ecrire(Couper(
              TraduireCleOuDefaut("KorPunitionExclusionCours", "Exclusion de cours") + " : " +
                  DonnerCiviliteNomProfesseurDeReference(p.NumeroProfesseurDemandeur, true, false),
              255));
        return true;
      });
      break;
    case GED_Sanction: {
      const TArticleSanction s = Copie<TArticleSanction>(".SAN", numero);
      // Unlike an absence, a sanction that cannot be copied leaves the name empty as well as the
      // date.
      if (s.Ident == 0) break;
      l.NomElement.Ecrire(Couper(DonnerNomNatureSanction(s), 80));
      l.TexteDate.Ecrire("le " + DateCourteVersTexte(s.DateSanction));
      l.RespAdministratif.Ecrire(Couper(DonnerNomAgentDeArticle(s.NumeroAgent), 80));
      l.CommentaireElement.Ecrire(Couper(SurUneLigne(s.Commentaire.Lire()), 255));
      break;
    }
    case GED_Communication: {
      const TArticleCommunication c = Copie<TArticleCommunication>(".CMO", numero);
      if (c.Ident == 0) break;
      const TArticleActionDeSuivi action = Copie<TArticleActionDeSuivi>(".ADS", c.Action);
      // A communication with a sent letter is named after the letter's type and keeps its
      // follow-up action in the row; without a letter, the action's label is the name and
      // ActionSuivi is not set.
      if (c.CourrierEnvoye != 0) {
        const TArticleCourrierEnvoye courrier = Copie<TArticleCourrierEnvoye>(".ENV", c.CourrierEnvoye);
        l.NomElement.Ecrire(Couper(DonnerLibelleLettreType(courrier.LettreType), 80));
        l.ActionSuivi = c.Action;
      } else {
        l.NomElement.Ecrire(Couper(action.Libelle.Lire(), 80));
      }
      l.TexteDate.Ecrire(DateCourteVersTexte(c.Date));
      l.RespAdministratif.Ecrire(Couper(DonnerNomAgentDeArticle(c.Agent), 80));
      l.RespEleve.Ecrire(Couper(c.Interlocuteur.Lire(), 80));
      l.CommentaireElement.Ecrire(Couper(SurUneLigne(c.Commentaire.Lire()), 255));
      // Received means that the follow-up action is not marked as a sending one. The test uses the
      // action even when the name came from a letter.
      l.EstRecue = action.Envoi == 0;
      l.DateCommunication = c.Date;
      break;
    }
    default: break;
  }
}

// The row of the current element of dossier `dossier`; the previous row no longer ends it.
void AjouterLigneElementDossier(const TArticleDossier& dossier, uint32_t numeroDossier, uint32_t eleve) {
  // This refers to the table's own buffer, which reading the previous row overwrites. The new row
  // is therefore prepared in a separate local and not in this buffer.
  TLigneDossierEleve& tampon = LigneDossierEleveCourante();
  // For the first element of a dossier the previous row is the dossier's own row, added just
  // before; for the following ones it is the preceding element.
  if (derniereLigne != 0 && LireArticleXi(TableLignesDossierEleve, derniereLigne)) {
    tampon.EstDerniereLigneDossier = 0;
    ModifierXi(TableLignesDossierEleve);
  }
  const uint32_t numero = TableElementDossier().NumeroCourant();
  // A copy is taken before the texts and ranks are looked up, so the row does not depend on what
  // the element table's buffer holds afterwards.
  const TArticleElementDossier e = CopieArticle<TArticleElementDossier>(TableElementDossier(), numero);
  TLigneDossierEleve l{};
  l.NumeroElementDossier = numero;
  // The high bit of the stored kind is not part of the kind: 0x83 gives 3, the "P" entry. Without
  // the mask such an element would be clamped to the neutral entry.
  const uint8_t genre = e.GenreElement & 0x7F;
  l.LettreGenre.Ecrire(GenresElementAffiches[std::min<size_t>(genre, NOMBRE_GENRES_ELEMENT - 1)].Lettre);
  RemplirTextesElement(l, genre, e.NumeroElement);
  l.CouleurGenre = DonnerCouleurGenreElement(genre);
  // The ranks copy the order of the source tables into the row. Sorting the work table on student,
  // dossier and element rank thus reproduces the name order of the students and the key order of
  // their dossiers and elements, without comparing any text.
  l.PositionEleve = l.RangEleve = PositionDans(TableEleve(), eleve, CLE_NOMS_ELEVES);
  l.RangDossier = PositionDans(TableDossier(), numeroDossier, CLE_DOSSIERS_EXTRACTION);
  l.RangElement = PositionDans(TableElementDossier(), numero, CLE_ELEMENTS_DOSSIER);
  l.CouleurCategorie = DonnerCouleurCategorieDossier(uint8_t(dossier.GenreCategorieDossier));
  l.NumeroDossier = numeroDossier;
  l.GenreElement = genre;
  // Each element is added as the last of its dossier, and the next one takes the mark back, so the
  // walk need not know in advance which element ends it.
  l.EstDerniereLigneDossier = 1;
  l.Publie = e.PublicationWeb;
  Ajouter(l);
}

// The row of the current dossier (and of its elements when it is expanded or `tousElements`), when
// the window lists it.
void AjouterLigneDossier(TDateTime debut, TDateTime fin, bool tousElements, bool plusieursEleves) {
  const uint32_t numero = TableDossier().NumeroCourant();
  // Copied because the lookups and the walk of the elements below run after this point and still
  // need the dossier's fields.
  const TArticleDossier d = DossierCourant();
  // Dossiers without the extraction mark never reach the list, whatever the dates.
  if (d.Extrait == 0) return;
  const bool avecDebut = debut != 0, avecFin = fin != 0;
  // The window needs both bounds or neither. With both at 0 no date is tested; with one bound
  // alone no dossier is listed.
  if (avecDebut != avecFin) return;
  // Whole days are compared, so the time of day does not matter: a dossier at 45000.75 is kept by
  // a window ending at 45000.0.
  const double jour = std::floor(d.DateDossier);
  if (avecDebut && (jour < std::floor(debut) || jour > std::floor(fin))) return;
  TTableDomaine::TPosition eleves(TableEleve());
  TLigneDossierEleve l{};
  l.NumeroDossier = numero;
  l.EstLigneDossier = 1;
  l.Publie = d.PublicationWeb;
  l.PositionEleve = l.RangEleve = PositionDans(TableEleve(), d.NumeroEleve, CLE_NOMS_ELEVES);
  l.Categorie = uint8_t(d.GenreCategorieDossier);
  l.CouleurCategorie = DonnerCouleurCategorieDossier(l.Categorie);
  // The student's name heads the title when several students are listed. It comes first, so the
  // cut to 80 shortens the object or the date before the name.
  std::string titre = plusieursEleves ? DonnerNomEleveDeReference(d.NumeroEleve, 2) + " - " : std::string();
  titre += DonnerNomObjetDossier(d.NumeroObjetDossier) + " - " + JourMoisAnnee(d.DateDossier);
  l.Titre.Ecrire(Couper(titre, 80));
  // Dossiers of category 2 get no context text; for the others it stays empty when neither place
  // nor victim is given.
  if (l.Categorie != 2) {
    std::string contexte;
    if (d.NumeroLieuDossier != 0)
      contexte = Couper(" " + TraduireCleOuDefaut("EcnAffInfosEleveDossierLieu", "Lieu") + " : " + DonnerNomLieuDossier(d.NumeroLieuDossier), 80);
    // The victim is appended to the place already cut to 80 and the whole is cut again, so a long
    // place leaves less room for the victim or none.
    if (d.NumeroVictime != 0)
      contexte = Couper(contexte + " " + TraduireCleOuDefaut("EcnAffInfosEleveDossierActeur", "Victime") + " : " +
                            DonnerNomActeurDossier(d.NumeroVictime),
                        80);
    l.Contexte.Ecrire(contexte);
  }
  l.Deploye = d.Deploye;
  l.RangDossier = PositionDans(TableDossier(), numero, CLE_DOSSIERS_EXTRACTION);
  // Recorded even for a collapsed dossier, whose elements get no rows, so the row still tells that
  // there is something to expand.
  l.AvecElements = CompterElementsDossierCourant() > 0;
  // Without its dossier row no element row may be added, since elements would otherwise follow the
  // rows of another dossier.
  if (Ajouter(l) == 0) return;
  if (d.Deploye != 0 || tousElements)
    ParcourirElementsDossier(numero, [&] {
      AjouterLigneElementDossier(d, numero, d.NumeroEleve);
      return false;
    });
}

}  // namespace

TLigneDossierEleve& LigneDossierEleveCourante() {
  // Valid only while the table exists. The reference always designates the same buffer, so its
  // content changes with the next row read; copy what must outlast that.
  return *reinterpret_cast<TLigneDossierEleve*>(TableLignesDossierEleve);
}

void CreerTableLignesDossierEleve() {
  // Destroying first makes repeated calls possible without leaking the earlier table.
  DetruireTableLignesDossierEleve();
  CreerXi(TableLignesDossierEleve, 0, sizeof(TLigneDossierEleve), 1);
  // The key segments are declared by the addresses of fields in this buffer, so the table must
  // have been created before they are defined.
  TLigneDossierEleve& l = LigneDossierEleveCourante();
  DefinirCleXi(TableLignesDossierEleve, CLE_ELEVE_DOSSIER_ELEMENT, 3, false);
  DefinirSegmentCleXi(TableLignesDossierEleve, CLE_ELEVE_DOSSIER_ELEMENT, 1, &l.RangEleve, 4, ComparerCardinaux);
  DefinirSegmentCleXi(TableLignesDossierEleve, CLE_ELEVE_DOSSIER_ELEMENT, 2, &l.RangDossier, 4, ComparerCardinaux);
  DefinirSegmentCleXi(TableLignesDossierEleve, CLE_ELEVE_DOSSIER_ELEMENT, 3, &l.RangElement, 4, ComparerCardinaux);
  derniereLigne = 0;
}

void DetruireTableLignesDossierEleve() {
  if (TableLignesDossierEleve) DetruireXi(TableLignesDossierEleve);
  TableLignesDossierEleve = nullptr;
  derniereLigne = 0;
}

// The end date comes before the start date here, the reverse of AjouterLigneDossier. Both have the
// same type, so swapped arguments would compile without a warning.
void RemplirTableLignesDossierEleve(const std::vector<uint32_t>& eleves, TDateTime fin, TDateTime debut) {
  // Done before the served test, so that readers find an empty table, not the rows of an earlier
  // selection, when dossiers cannot be read.
  CreerTableLignesDossierEleve();
  if (!EstServie(".DOS") || !EstServie(".EDO")) return;
  TTableDomaine::TPosition positionEleve(TableEleve());
  for (uint32_t eleve : eleves) {
    // Students that no longer exist or cannot be read are skipped; the others become the current
    // student before their dossiers are walked.
    if (!TableEleve().Existe(eleve) || !LireArticleXi(TableEleve().Xi(), eleve)) continue;
    ParcourirDossiersEleve(eleve, [&] {
      // The third argument keeps elements to expanded dossiers. The last one looks at the size of
      // the list received, so a skipped student still counts towards showing names.
      AjouterLigneDossier(debut, fin, false, eleves.size() > 1);
      return false;
    });
  }
}

// Returning true from the callback stops the walk, and the result tells whether that happened; a
// missing or empty table gives false. The callback reads its row through
// LigneDossierEleveCourante.
bool ParcourirLignesDossierEleve(const std::function<bool()>& traitement) {
  if (TableLignesDossierEleve == nullptr) return false;
  for (bool lu = LirePremierXi(TableLignesDossierEleve, CLE_ELEVE_DOSSIER_ELEMENT); lu;
       lu = LireSuivantXi(TableLignesDossierEleve, CLE_ELEVE_DOSSIER_ELEMENT))
    if (traitement()) return true;
  return false;
}

bool InverserDeploiementLigneDossier() {
  if (TableLignesDossierEleve == nullptr) return false;
  // Acts on the row last read. Its values are copied before the dossier is modified, and the
  // change goes to the stored dossier: the work rows are not updated here and show the new state
  // once the table is filled again.
  const TLigneDossierEleve& l = LigneDossierEleveCourante();
  const uint32_t dossier = l.NumeroDossier;
  const bool deploye = l.Deploye != 0;
  return SurArticleEntite<TEntiteDossier>(
      dossier, nullptr, [&] { return ModifierChampEntite<TModifierDeployeDeDossier>(!deploye, uint8_t{0}); });
}

// ---------------------------------------------------------------- counts

uint32_t CompterCommunicationsRecapEleve(uint32_t eleve) {
  if (!EstServie(".CMO")) return 0;
  // Letters are counted from their own table and communications only when they carry no letter, so
  // that a letter linked to a communication is not counted twice. With 3 sent letters and 5
  // communications, 2 of them with a letter, the result is 3 + 3 = 6.
  const uint32_t courriers = EstServie(".ENV") ? CompterCourriersEnvoyesEleve(eleve) : 0;
  uint32_t sansCourrier = 0;
  ParcourirCommunicationsEleve(eleve, false, [&] {
    if (CommunicationCourante().CourrierEnvoye == 0) ++sansCourrier;
    return false;
  });
  return courriers + sansCourrier;
}

namespace {

// The six counts of the current student over the year; communications counted by `communications`.
std::array<int32_t, 6> CompterElementsEleve(uint32_t eleve, TDateTime debut, TDateTime fin, bool toutesCommunications) {
  // The absence, late arrival and sanction counters receive no student number, so the student
  // table must already be on `eleve` when this runs. The dates are passed to the absence and late
  // arrival counters alone.
  std::array<int32_t, 6> n{};
  n[GED_Absence] = EstServie(".ABE") ? CompterAbsencesEleveEntreDates(debut, fin) : 0;
  n[GED_Retard] = EstServie(".RET") ? CompterRetardsEleveEntreDates(debut, fin) : 0;
  n[GED_Dispense] = EstServie(".DIS") ? int32_t(DonnerDispensesEleve(eleve).size()) : 0;
  n[GED_Punition] = EstServie(".PUN") ? int32_t(DonnerPunitionsEleve(eleve).size()) : 0;
  n[GED_Sanction] = EstServie(".SAN") ? int32_t(CompterSanctionsEleveCourant()) : 0;
  n[GED_Communication] = int32_t(toutesCommunications
                                     ? (EstServie(".CMO") ? CompterCommunicationsEleve(eleve, false) : 0)
                                     : CompterCommunicationsRecapEleve(eleve));
  return n;
}

}  // namespace

// The class every listed student belongs to, alone, over the year; 0 when they differ.
uint32_t ClasseCommuneDesEleves(const std::vector<uint32_t>& eleves, TDateTime debut, TDateTime fin) {
  // Stays 0 for an empty list, which callers read as no common class.
  uint32_t commune = 0;
  for (uint32_t eleve : eleves) {
    std::set<uint32_t> classes;
    for (uint32_t r : DonnerRelationsDeEleve(eleve, debut, fin))
      classes.insert(CopieArticle<TArticleRelationClasseEleve>(TableRelationClasseEleve(), r).Classe);
    // The set merges several memberships of the same class, so leaving and rejoining it still
    // counts as one. Students in {12} and {12} give 12; {12} and {12, 15} give 0, as does a
    // student without a class.
    if (classes.size() != 1 || (commune != 0 && *classes.begin() != commune)) return 0;
    commune = *classes.begin();
  }
  return commune;
}

namespace {
void CalculerMoyennesElementsClasse(uint32_t classe, TDateTime debut, TDateTime fin) {
  std::array<int64_t, 6> totaux{};
  int32_t eleves = 0;
  // The walk makes each student of the class current, which the counters rely on. It therefore
  // moves the student table away from the caller's student.
  ParcourirElevesDeClasseParOrdre(classe, debut, fin, [&] {
    const std::array<int32_t, 6> n = CompterElementsEleve(TableEleve().NumeroCourant(), debut, fin, true);
    for (size_t k = 0; k < n.size(); ++k) totaux[k] += n[k];
    ++eleves;
    return false;
  });
  // An empty class leaves the previous averages in place, which is why callers set them to 0
  // first.
  if (eleves == 0) return;
  // The division drops the remainder: 7 absences over 3 students give 2.
  for (size_t k = 0; k < totaux.size(); ++k) MoyennesElementsClasse[k] = int32_t(totaux[k] / eleves);
}
}  // namespace

uint32_t ClasseCommuneDesEleves(const std::vector<uint32_t>& eleves) {
  return ClasseCommuneDesEleves(eleves, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses());
}

std::string TexteMoyenneElementsClasse(uint8_t genre, uint32_t classe) {
  static const char* const kCles[6][2] = {
      {"EcnCreationElementDossierNombreMoyenAbs", "Nombre moyen d'absences de la classe "},
      {"EcnCreationElementDossierNombreMoyenRet", "Nombre moyen de retards de la classe "},
      {"EcnCreationElementDossierNombreMoyenDis", "Nombre moyen de dispenses de la classe "},
      {"EcnCreationElementDossierNombreMoyenPun", "Nombre moyen de punitions de la classe "},
      {"EcnCreationElementDossierNombreMoyenSan", "Nombre moyen de sanctions de la classe "},
      {"EcnCreationElementDossierNombreMoyenCom", "Nombre moyen de correspondances de la classe "}};
  // The text is empty for a kind outside the six counted ones and for a class that is 0 or does
  // not exist.
  if (genre >= 6 || classe == 0 || !TableClasse().Existe(classe)) return {};
  MoyennesElementsClasse.fill(0);
  // Computes all six averages though the text uses one, so asking for several kinds walks the
  // whole class each time.
  CalculerMoyennesElementsClasse(classe, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses());
  return TraduireCleOuDefaut(kCles[genre][0], kCles[genre][1]) + DonnerNomClasseDeReference(classe) + " : " +
         std::to_string(MoyennesElementsClasse[genre]);
}


// Adds to the totals without resetting them, and expects the student to be current already.
void AjouterCompteursEleve(uint32_t eleve, TDateTime debut, TDateTime fin) {
  const std::array<int32_t, 6> n = CompterElementsEleve(eleve, debut, fin, false);
  for (size_t k = 0; k < n.size(); ++k) NombresElementsDossier[k] += n[k];
}

void CalculerRecapitulatifElevesSelectionnes(const std::vector<uint32_t>& eleves) {
  NombresElementsDossier.fill(0);
  MoyennesElementsClasse.fill(0);
  const TDateTime debut = DonnerDebutAnneeScolaireClasses(), fin = DonnerFinAnneeScolaireClasses();
  TTableDomaine::TPosition positionEleve(TableEleve());
  // Missing or unreadable students add nothing, but they remain in the list used for the common
  // class below.
  for (uint32_t eleve : eleves)
    if (TableEleve().Existe(eleve) && LireArticleXi(TableEleve().Xi(), eleve)) AjouterCompteursEleve(eleve, debut, fin);
  // Without class memberships there is no common class to look for, and the averages stay at 0.
  if (eleves.empty() || !EstServie(".RCE")) return;
  const uint32_t classe = ClasseCommuneDesEleves(eleves, debut, fin);
  if (classe != 0) CalculerMoyennesElementsClasse(classe, debut, fin);
}

void DonnerTexteRecapitulatif(uint8_t genre, std::string& texte) {
  texte.clear();
  if (genre >= NOMBRE_GENRES_ELEMENT) return;
  const TGenreElementAffiche& g = GenresElementAffiches[genre];
  // Zero takes the singular like one: 0 gives "0 absence" and 3 gives "3 absences" with the
  // default labels. A kind without a key leaves the text empty.
  const int32_t n = NombresElementsDossier[genre];
  const std::string libelle = *g.CleSingulier == 0 ? std::string()
                              : n > 1                ? TraduireCleOuDefaut(g.ClePluriel, g.Pluriel)
                                                     : TraduireCleOuDefaut(g.CleSingulier, g.Singulier);
  if (!libelle.empty()) texte = std::to_string(n) + " " + libelle;
}

void ParcourirElevesClassesSelectionnees(std::vector<uint32_t>& eleves) {
  ParcourirElevesClassesSelectionnees(eleves, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses());
}

void ParcourirElevesClassesSelectionnees(std::vector<uint32_t>& eleves, TDateTime debut, TDateTime fin) {
  // The set removes duplicates and orders by record number. With {9, 4} received and a selected
  // class holding 4 and 6, the result is {4, 6, 9}, so the order given by the caller is lost.
  std::set<uint32_t> tous(eleves.begin(), eleves.end());
  // Returns with the caller's list untouched: neither sorted, nor freed of duplicates or of
  // students that no longer exist.
  if (!EstServie(".RCE")) return;
  for (uint32_t classe : SelectionCourante().Classes) {
    if (!TableClasse().Existe(classe)) continue;
    for (uint32_t r : DonnerRelationsDeClasse(classe, debut, fin))
      tous.insert(CopieArticle<TArticleRelationClasseEleve>(TableRelationClasseEleve(), r).Eleve);
  }
  // Applies to the students received as well as to those found through the classes.
  std::erase_if(tous, [](uint32_t eleve) { return !TableEleve().Existe(eleve); });
  eleves.assign(tous.begin(), tous.end());
}

// ---------------------------------------------------------------- extraction criteria

void InitialiserCriteresExtractionDossier() { CriteresExtractionDossier = {}; }
void LibererCriteresExtractionDossier() {
  // Clearing alone keeps the vector's capacity; the next call asks for it to be given back. The
  // other criteria keep their values.
  CriteresExtractionDossier.Objets.clear();
  CriteresExtractionDossier.Objets.shrink_to_fit();
}

}  // namespace korvale
