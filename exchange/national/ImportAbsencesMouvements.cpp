/*
 * Applies the movement records of an attendance system's dBase file to the current base, then
 * rewrites that file from memory. ExecuterPlanImport leads to one LireMouvement call per record,
 * which applies the movement, adds to bilanMvt and appends the record to mouvements.
 * ReecrireFichierMouvements then describes the columns as closures over Ligne() and lets
 * ExporterDisposition write one row per kept movement. Both module variables are reset at the
 * start of a run, so two runs must not overlap.
 */
#include "exchange/national/ImportAbsencesMouvements.h"

#include <cmath>
#include <filesystem>

#include "domain/orders/KorOrdresCours.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/PlanImport.h"
#include "exchange/national/Kor2DBase.h"
#include "foundation/system/Registre.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"

namespace korvale {
namespace {

const TSystemeMouvements systemes[] = {
    {8, "COBA", "COBA_MVT.DBF"}, {9, "AES", "AES_MVT.DBF"}, {10, "GEDEP", "GEDEP_MVT.DBF"}};

// This list becomes the whole content of the rewritten file: a record that LireMouvement did not
// append would disappear from it. That is why refused and ignored movements are appended too.
std::vector<TMouvementAbsence> mouvements;
TBilanMouvements bilanMvt;

// The index is the one ExporterDisposition sets before it calls the column sources. Outside the
// writing of a movement file it belongs to some other export and must not be used here.
const TMouvementAbsence& Ligne() { return mouvements[LigneExportCourante()]; }

// The layout of a movement file, for the writing back.
TDispositionExport DispositionMouvements(const char* fichier) {
  // There is no table and no key: the rows come from NombreLignes, without which
  // ExporterDisposition would write a single row. The closures hold no movement themselves and
  // call Ligne() again for each row.
  TDispositionExport d{fichier, nullptr, 0, nullptr,
                       {{"ID_MVT", tcNumerique, 8, [] { return TValeurExport(double(Ligne().Ident)); }},
                        {"DATE_MVT", tcDate, 8,
                         [] { return Ligne().Date == 0 ? TValeurExport() : TValeurExport(double(Ligne().Date)); }},
                        {"HEURE_MVT", tcCaractere, 12, [] { return TValeurExport(Ligne().Heure); }},
                        {"ID_PROF", tcNumerique, 8, [] { return TValeurExport(double(Ligne().Professeur)); }},
                        {"ID_ELEVE", tcNumerique, 8, [] { return TValeurExport(double(Ligne().Eleve)); }},
                        {"ID_SDEB", tcNumerique, 8, [] { return TValeurExport(double(Ligne().CreneauDebut)); }},
                        {"ID_SFIN", tcNumerique, 8, [] { return TValeurExport(double(Ligne().CreneauFin)); }},
                        {"TYPE", tcCaractere, 1, [] { return TValeurExport(Ligne().Type); }},
                        {"HEURE_RET", tcCaractere, 12, [] { return TValeurExport(Ligne().HeureRetard); }},
                        {"TRAITE", tcNumerique, 1, [] { return TValeurExport(double(Ligne().Traite)); }}}};
  d.NombreLignes = [] { return mouvements.size(); };
  return d;
}

double NombreMvt(TFichierDBase& contexte, const char* champ) { return LireNombreChampDBase(contexte, champ); }
std::string TexteMvt(TFichierDBase& contexte, const char* champ, size_t longueur) {
  return LireTexteChampDBase(contexte, champ, longueur);
}
// The range is tested before the cast because converting a double that does not fit uint32_t is
// undefined in C++. Zero stands for no ident: -5 and 1e12 both give 0, while 12.7 gives 12.
uint32_t IdentMvt(double valeur) { return valeur >= 1 && valeur <= 4294967295.0 ? uint32_t(valeur) : 0; }
// An out-of-range slot becomes -1, which LireMouvement refuses: as a first slot it is below 1, and
// as a last slot it is below every acceptable first slot.
int32_t CreneauMvt(double valeur) { return valeur >= -1e6 && valeur <= 1e6 ? int32_t(valeur) : -1; }

// The student's absences overlapping [debut, fin]: the first one is widened to the union unless
// the next absence starts within the span (then nothing changes); none: a new absence.
void AppliquerAbsence(uint32_t eleve, uint32_t debut, uint32_t fin) {
  const std::vector<uint32_t> absences = AbsencesDeEleve(eleve);
  for (size_t i = 0; i < absences.size(); ++i) {
    TArticleAbsence a = CopieArticle<TArticleAbsence>(TableAbsence(), absences[i]);
    // Both ends belong to a span, so one shared place is an overlap. An absence at 10-12 and a
    // movement at 12-15 pass both tests, and the absence becomes 10-15.
    if (a.PlaceFin < debut || a.PlaceDebut > fin) continue;
    // With a next absence starting at 14 in the same example, 14 <= 15 stops here: nothing is
    // widened, created or counted. Only one neighbour is looked at, so this relies on the list
    // being in order of place.
    if (i + 1 < absences.size() && CopieArticle<TArticleAbsence>(TableAbsence(), absences[i + 1]).PlaceDebut <= fin) return;
    a.PlaceDebut = std::min(a.PlaceDebut, debut);
    // An open absence stays open; only its start can move back.
    if (a.PlaceFin != PLACE_ABSENCE_OUVERTE) a.PlaceFin = std::max(a.PlaceFin, fin);
    if (PositionnerAbsence(absences[i]) && ModifierAbsence(a)) ++bilanMvt.Absences;
    return;
  }
  if (CreerAbsenceEleve(eleve, debut, fin, 0, 0)) ++bilanMvt.Absences;
}

// A meal absence when the student takes that meal on that day (bit 0 lunch, bit 1 evening).
void AppliquerRepas(uint32_t eleve, TDateTime date, uint8_t repas, int32_t& compteur) {
  // ISO weekdays run from 1 (Monday) to 7 (Sunday), so Cantine is indexed from 0 to 6. The mask
  // below is 1 for repas 0 and 2 for repas 1.
  const int32_t jour = JourDeSemaineIso(date) - 1;
  const TArticleEleve e = CopieArticle<TArticleEleve>(TableEleve(), eleve);
  if ((e.Cantine[jour] & (1u << repas)) != 0 && CreerAbsenceRepas(eleve, repas, 2, date)) ++compteur;
}

// Records the roll call of the teacher's course at the movement's first place for its week.
void FaireAppel(uint32_t professeur, int32_t place) {
  if (TableCours().Nombre() == 0 || professeur == 0) return;
  TTableDomaine::TPosition positionProfesseur(TableProfesseur());
  TTableDomaine::TPosition positionCours(TableCours());
  if (!TableProfesseur().RechercherParIdent(professeur)) return;
  int32_t semaine = 0;
  bool ouvre = false;
  const int32_t placeSemaine = DecomposerPlaceAnnuelle(place, semaine, ouvre);
  if (!ouvre) return;
  const uint32_t cours = DonnerCoursProfesseurALaPlace(placeSemaine, semaine);
  if (cours == 0 || semaine > 55) return;
  // A week already recorded is left alone, so several movements on the same course and week do not
  // run the order again once it has succeeded.
  if (CopieArticle<TArticleCours>(TableCours(), cours).DomaineAppel.Contient(semaine)) return;
  auto* ordre = Creer<TOrdreModifierSemaineAppelDeCours>(cours, uint32_t(semaine), false);
  ordre->ExecuterAvecSucces();
  ordre->Free();
}

// One count of the report: the number and the singular or plural text. A singular text that
// says "une ..." itself stands without the number.
std::string Compte(int32_t n, const char* un, const char* plusieurs, bool unSansNombre) {
  // With unSansNombre set, a count of 1 gives the singular text alone, and 3 gives "3 " followed
  // by the plural text.
  if (n == 1 && unSansNombre) return Traduire(un);
  return std::to_string(n) + " " + Traduire(n == 1 ? un : plusieurs);
}

}  // namespace

const TSystemeMouvements* DonnerSystemeMouvements(uint8_t genre) {
  for (const TSystemeMouvements& s : systemes)
    if (s.Genre == genre) return &s;
  return nullptr;
}

void DeclarerFichiersMouvements(uint8_t genre) {
  const TSystemeMouvements* systeme = DonnerSystemeMouvements(genre);
  // The plan is created before the kind is checked, so an unknown kind declares no element at all.
  CreerPlanImport();
  CreerRelationsPlanImport();
  if (!systeme) return;
  DeclarerElementPlanImport(false, "Absences", "", nullptr, 6);
  DeclarerElementPlanImport(true, systeme->Fichier, "", LireMouvement, 6);
  DeclarerRelationPlanImport(true, "Absences", systeme->Fichier, 6);
}

void LireMouvement(TFichierDBase& contexte) {
  TTableDomaine::TPosition positionEleve(TableEleve());
  TMouvementAbsence m;
  m.Ident = IdentMvt(NombreMvt(contexte, "ID_MVT"));
  m.Date = LireDateChampDBase(contexte, "DATE_MVT");
  m.Heure = TexteMvt(contexte, "HEURE_MVT", 5);
  m.Professeur = IdentMvt(NombreMvt(contexte, "ID_PROF"));
  m.Eleve = IdentMvt(NombreMvt(contexte, "ID_ELEVE"));
  m.CreneauDebut = CreneauMvt(NombreMvt(contexte, "ID_SDEB"));
  m.CreneauFin = CreneauMvt(NombreMvt(contexte, "ID_SFIN"));
  m.Type = TexteMvt(contexte, "TYPE", 1);
  m.HeureRetard = TexteMvt(contexte, "HEURE_RET", 5);
  m.Traite = NombreMvt(contexte, "TRAITE") == 1 ? 1 : 0;

  const TParametresBase& p = ParametresBase();
  const int32_t placesJour = p.GrilleHoraire.PlacesParJour;
  // Slots that make no span of the day are refused and the movement goes back as it came.
  if (m.CreneauDebut < 1 || m.CreneauFin < m.CreneauDebut || (placesJour > 0 && m.CreneauFin > placesJour)) {
    ++bilanMvt.Refuses;
    mouvements.push_back(m);
    return;
  }
  // RechercherEleve stands last because it moves the student table's cursor: NumeroCourant below
  // is read only when this search has succeeded. Both limits of the school year are included.
  const bool valide = m.Date >= p.DebutAnneeScolaire && m.Date <= p.FinAnneeScolaire && m.Eleve >= 1 &&
                      RechercherEleve(m.Eleve);
  const int32_t placeJour = DonnerPlaceDeDate(m.Date);
  // Slots count from 1, so slot 1 is the first place of the day. For a day starting at place 40,
  // slots 2 to 4 give places 41 to 43. When the movement is not valid these values are computed
  // but not used.
  const uint32_t debut = uint32_t(placeJour + m.CreneauDebut - 1), fin = uint32_t(placeJour + m.CreneauFin - 1);
  if (valide && m.Traite != 1) {
    const uint32_t eleve = TableEleve().NumeroCourant();
    if (m.Type == "A") {
      AppliquerAbsence(eleve, debut, fin);
    } else if (m.Type == "R") {
      if (CreerRetard(eleve, debut, 0, 0, "", uint32_t(std::max(0, p.DureeRetardParDefaut)))) ++bilanMvt.Retards;
    } else if (m.Type == "M") {
      AppliquerRepas(eleve, m.Date, 0, bilanMvt.RepasMidi);
    } else if (m.Type == "S") {
      AppliquerRepas(eleve, m.Date, 1, bilanMvt.RepasSoir);
    }
  }
  m.Traite = 1;
  mouvements.push_back(m);
  // Only the validity is tested here, so a movement that came in already processed also reaches
  // the roll call.
  if (valide) FaireAppel(m.Professeur, int32_t(debut));
}

void DonnerBilanMouvements(std::string& texte) {
  texte.clear();
  const struct {
    int32_t n;
    const char* un;
    const char* plusieurs;
    bool unSansNombre;
  } comptes[] = {
      // The absence texts are those of the report of another base: "une absence importée" for
      // one, "absences importées" after the number otherwise.
      {bilanMvt.Absences, "KorImportAbsenceUneAbsImportee", "KorImportAbsenceAbsImportees", true},
      {bilanMvt.Retards, "KorImportAbsenceRetImportees", "KorImportAbsencedUnRetImporte", false},
      {bilanMvt.RepasMidi, "KorImportAbsenceAbsRepasMidiImportees", "KorImportAbsencedUnAbsRepasMidiImporte", false},
      {bilanMvt.RepasSoir, "KorImportAbsenceAbsRepasSoirImportees", "KorImportAbsencedUnAbsRepasSoirImporte", false},
      {bilanMvt.Refuses, "KorImportAbsenceUnMouvementRefuse", "KorImportAbsenceMouvementsRefuses", false}};
  for (const auto& c : comptes) {
    if (c.n == 0) continue;
    if (!texte.empty()) texte += "\r\n";
    texte += Compte(c.n, c.un, c.plusieurs, c.unSansNombre);
  }
  if (texte.empty()) texte = Traduire("KorImportAbsenceAucunImport");
}

bool ReecrireFichierMouvements() {
  const TSystemeMouvements* systeme = DonnerSystemeMouvements(EtatImportEntites().TypeImportBase);
  // An unknown import kind answers false, and the run reports it in the same way as a file that
  // could not be written.
  if (!systeme) return false;
  TDispositionExport d = DispositionMouvements(systeme->Fichier);
  // The folder the user keeps for that system (the assistant's last folder of the source); the
  // folder read from when none is kept.
  std::string dossier = LireValeurSession(systeme->Nom);
  if (dossier.empty()) dossier = DonnerDossierPlanImport();
  return ExporterDisposition(dossier, d);
}

const std::vector<TMouvementAbsence>& MouvementsLus() { return mouvements; }

TBilanMouvements ImporterAbsencesMouvements() {
  bilanMvt = {};
  mouvements.clear();
  try {
    ExecuterPlanImport();
  } catch (const std::exception&) {
    AfficherMessage(true, Traduire("KorImportAbsenceEchec"), "", kmInformation, bmOk);
    mouvements.clear();
    // The file is not rewritten on this path, and the counts gathered before the exception are
    // still returned.
    return bilanMvt;
  }
  std::string texte;
  // The rewriting comes before the message so that one message can give both the counts and a
  // failed write.
  bilanMvt.ReecritureEchouee = !ReecrireFichierMouvements();
  DonnerBilanMouvements(texte);
  if (bilanMvt.ReecritureEchouee) {
    const TSystemeMouvements* systeme = DonnerSystemeMouvements(EtatImportEntites().TypeImportBase);
    texte += "\r\n" + Traduire("KorImportAbsenceReecritureImpossible") + " " + (systeme ? systeme->Fichier : "");
  }
  AfficherMessage(true, texte, "", bilanMvt.ReecritureEchouee ? kmAlerte : kmInformation, bmOk);
  // After this, MouvementsLus gives an empty list: its content can be used only while the run is
  // going on.
  mouvements.clear();
  return bilanMvt;
}

void InitialiserImportAbsencesMouvements() {
  // The closure keeps nothing of `s`, so it is the same for each kind; the rewriting finds its
  // system through TypeImportBase.
  for (const TSystemeMouvements& s : systemes) InstallerImportAbsences(s.Genre, [] { ImporterAbsencesMouvements(); });
}

}  // namespace korvale
