/*
 * Turns a fixed table of sections into the plan of one LUM import, runs that plan and offers both
 * steps to the import wizard. A build picks the sections matching the run's kind and options,
 * drops the lines whose conditions fail for the export's version, and declares the rest as groups,
 * files and relations of the shared plan. The run then reads its source through that plan, so
 * folder, version, kind and options must be set before the build, and the build done before the
 * run. File readers come from a registry consulted during the build. A refusal leaves its text in
 * one shared string.
 */
#include "exchange/bases/lum/PlanImportLum.h"

#include <algorithm>
#include <vector>

#include "domain/reference/KorDiscipline.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/FicheBasesGEP1.h"
#include "exchange/bases/ImportEmploiDuTemps.h"
#include "exchange/bases/lum/ConstantesLum.h"
#include "exchange/bases/lum/ElevesLum.h"
#include "exchange/bases/lum/VersionImportLum.h"
#include "platform/AffichageMessage.h"

namespace korvale {
namespace {

// What a line of the plan needs of the export.
enum TConditionPlanLum : uint8_t {
  // The values are single bits, so a line may carry several conditions and all of them must hold.
  // With no bit set, no test can drop the line.
  CPL_Toujours = 0,
  CPL_Sauf2008 = 1,        // an export before LUM version 14
  CPL_Annulations = 2,     // a LUM export of version 13 or later
  // The exact opposite of CPL_Sauf2008, since both ask the same version question; a line carrying
  // both would never be kept.
  CPL_Etiquettes = 4,      // a LUM export of version 14 or later
  // Drops the line for kinds 6 and 12, whatever the version of the export.
  CPL_Complet = 8,         // not in the updates from a planning export
};

// One line of a section: a group ('G'), a file ('F', read by `Lecteur` or the reader of its
// name), or a relation of A to B by composition ('C') or prerequisite ('P').
struct TLignePlanLum {
  // Anything other than 'G' or 'F' is taken as a relation by the build, and anything but 'C' among
  // relations as a prerequisite.
  char Quoi;
  // The name of the group or file, or the parent end of a relation. Relations name their ends by
  // text, so renaming a group means changing its 'G' line and each relation that mentions it.
  const char* A;
  // The child end of a relation; stays null for groups and files.
  const char* B = nullptr;
  uint8_t Conditions = CPL_Toujours;
  // Key into LecteursLum; null means the file name itself is the key. A separate key lets one file
  // be read differently according to the kind: LUM_ELEVE.DBF has one reader for the constructions
  // (2 and 3) and another for the updates.
  const char* Lecteur = nullptr;
};

// The lines one category brings to the plan for a set of import kinds.
struct TSectionPlanLum {
  // The import kinds served, compared with TypeImportBase; the options are looked at only once the
  // kind matches.
  std::vector<uint8_t> Genres;
  // Passed on with each element and relation declared from this section.
  uint8_t Categorie;
  uint8_t Options;  // any of these options selects the section; 0: always
  std::vector<TLignePlanLum> Lignes;
};

// Both bits (2 | 4 = 6), so the line needs cancellations support and a version recent enough for
// labels.
constexpr uint8_t CPL_EtiquettesAnnulations = CPL_Annulations | CPL_Etiquettes;

// The four short builders below keep the table readable; a group has neither a second name nor a
// reader.
TLignePlanLum G(const char* nom, uint8_t c = CPL_Toujours) { return {'G', nom, nullptr, c}; }
// The reader comes after the conditions, so a line that names one must spell out its conditions
// too, even CPL_Toujours.
TLignePlanLum F(const char* nom, uint8_t c = CPL_Toujours, const char* lecteur = nullptr) {
  return {'F', nom, nullptr, c, lecteur};
}
// The parent comes first: C("Partitions", "Classes") makes "Classes" a component of "Partitions".
TLignePlanLum C(const char* parent, const char* enfant, uint8_t c = CPL_Toujours) { return {'C', parent, enfant, c}; }
TLignePlanLum P(const char* parent, const char* enfant, uint8_t c = CPL_Toujours) { return {'P', parent, enfant, c}; }

// The sections in declaration order; within a section, relations are in reading order.
const std::vector<TSectionPlanLum>& SectionsPlanLum() {
  // Built once, on the first call, and the same for all runs: version, kind and options are
  // applied at each build, never here. Kinds 2 and 3 have one unconditional section each, while 5,
  // 6, 11 and 12 share four that the options switch on separately. Those four can overlap:
  // LUM_PROFESSEUR.DBF is listed for teachers, absences and timetables, each time under another
  // category.
  static const std::vector<TSectionPlanLum> sections = {
      {{2}, kCategorieConstructionLum, 0,
       {G("Constantes"), G("Niveaux"), G("Civilités"), G("Régimes"), G("Matières"), G("Disciplines"),
        G("Professeurs"), G("Absences Professeurs"), G("Classes"), G("Groupes"), G("Partitions"),
        G("Parties de classe"), G("Précisions"), G("Relations groupe / classe"), G("Cours"), G("Mefs"),
        G("Relations classe / mef"), G("Services"), G("Jours fériés"), G("Elèves"), G("Période classe"),
        G("Etablissement"),
        F("LUM_CONSTANTE.DBF"), F("LUM_LIBELLEHEURE.DBF"), F("LUM_PERIODE.DBF"), F("LUM_CIVILITE.DBF"),
        F("LUM_REGIME.DBF"), F("LUM_NIVEAU.DBF"), F("LUM_JOURFERIE.DBF"), F("LUM_PAYS.DBF"),
        F("LUM_LIEU.DBF", CPL_Sauf2008), F("LUM_VILLE.DBF"), F("LUM_SITUATION.DBF"), F("LUM_PROFESSION.DBF"),
        F("LUM_PROVENANCE.DBF"), F("LUM_STATUTELEVE.DBF"), F("LUM_LIENPARENTE.DBF"), F("LUM_MOTIFSORTIE.DBF"),
        F("LUM_PROFESSIONSITUATION.DBF"), F("LUM_ELEVE.DBF", CPL_Toujours, kLecteurCreationElevesLum),
        F("LUM_RESPONSABLE.DBF"), F("LUM_RESPONSABLESELEVE.DBF"), F("LUM_MATIEREELEVE.DBF"),
        F("LUM_CALENDRIER.DBF"), F("LUM_ETAB.DBF"), F("LUM_MATIERE.DBF"), F("LUM_DISCIPLINE.DBF"),
        F("LUM_PROFESSEUR.DBF"), F("LUM_MOTIFDABSENCE.DBF"), F("LUM_ABSENCE.DBF"), F("LUM_CLASSE.DBF"),
        F("LUM_GROUPE.DBF"), F("LUM_PARTIE.DBF"), F("LUM_PARTITION.DBF"),
        F("LUM_RELATIONRESSOURCE.DBF", CPL_Sauf2008), F("LUM_COURS.DBF"), F("LUM_RELATIONCOURS.DBF"),
        F("LUM_ANNULATIONCOURS.DBF", CPL_Annulations), F("LUM_RELATIONCOURSSUBSTITUT.DBF", CPL_Annulations),
        F("LUM_ETIQUETTECOURS.DBF", CPL_EtiquettesAnnulations),
        F("LUM_RELATIONCOURSETIQUETTE.DBF", CPL_EtiquettesAnnulations), F("LUM_PRECISION.DBF", CPL_Sauf2008),
        F("LUM_SALLE.DBF"), F("LUM_MEF.DBF"), F("LUM_RELATIONCLASSEMEF.DBF"),
        C("Constantes", "LUM_CONSTANTE.DBF"), C("Constantes", "LUM_LIBELLEHEURE.DBF"),
        C("Constantes", "LUM_PERIODE.DBF"), C("Niveaux", "LUM_NIVEAU.DBF"), C("Civilités", "LUM_CIVILITE.DBF"),
        C("Régimes", "LUM_REGIME.DBF"), C("Matières", "LUM_MATIERE.DBF"), C("Disciplines", "LUM_DISCIPLINE.DBF"),
        P("Professeurs", "LUM_VILLE.DBF"), C("Professeurs", "LUM_PROFESSEUR.DBF"), C("Classes", "LUM_CLASSE.DBF"),
        C("Groupes", "LUM_GROUPE.DBF"), C("Partitions", "Classes"), C("Partitions", "LUM_PARTITION.DBF"),
        C("Parties de classe", "Partitions"), C("Parties de classe", "LUM_PARTIE.DBF"),
        C("Précisions", "Professeurs"), C("Précisions", "Classes"), C("Précisions", "Parties de classe"),
        C("Précisions", "LUM_PRECISION.DBF", CPL_Sauf2008), C("Relations groupe / classe", "Groupes"),
        C("Relations groupe / classe", "Classes"), C("Relations groupe / classe", "Parties de classe"),
        C("Relations groupe / classe", "LUM_RELATIONRESSOURCE.DBF", CPL_Sauf2008), P("Cours", "Précisions"),
        C("Cours", "Matières"), C("Cours", "Professeurs"), C("Cours", "Classes"), C("Cours", "Groupes"),
        C("Cours", "Partitions"), C("Cours", "Parties de classe"), C("Cours", "Relations groupe / classe"),
        C("Cours", "LUM_COURS.DBF"), C("Cours", "LUM_RELATIONCOURS.DBF"), C("Cours", "LUM_SALLE.DBF"),
        C("Cours", "LUM_ANNULATIONCOURS.DBF", CPL_Annulations),
        C("Cours", "LUM_RELATIONCOURSSUBSTITUT.DBF", CPL_Annulations),
        P("Cours", "LUM_ETIQUETTECOURS.DBF", CPL_EtiquettesAnnulations),
        P("Cours", "LUM_RELATIONCOURSETIQUETTE.DBF", CPL_EtiquettesAnnulations), C("Services", "Cours"),
        C("Mefs", "LUM_MEF.DBF"), C("Jours fériés", "LUM_JOURFERIE.DBF"), P("Professeurs", "Civilités"),
        P("Professeurs", "Disciplines"), C("Absences Professeurs", "Professeurs"),
        P("Absences Professeurs", "Matières"), P("Absences Professeurs", "LUM_MOTIFDABSENCE.DBF"),
        C("Absences Professeurs", "LUM_ABSENCE.DBF"), P("Classes", "Niveaux"), C("Relations classe / mef", "Mefs"),
        C("Relations classe / mef", "Classes"), C("Relations classe / mef", "LUM_RELATIONCLASSEMEF.DBF"),
        P("Jours fériés", "Constantes"), P("Elèves", "Régimes"), P("Elèves", "LUM_PAYS.DBF"),
        P("Elèves", "LUM_LIEU.DBF", CPL_Sauf2008), P("Elèves", "LUM_VILLE.DBF"), P("Elèves", "LUM_STATUTELEVE.DBF"),
        P("Elèves", "LUM_PROVENANCE.DBF"), P("Elèves", "LUM_MOTIFSORTIE.DBF"), C("Elèves", "LUM_ELEVE.DBF"),
        P("Elèves", "LUM_MATIEREELEVE.DBF"), P("Elèves", "LUM_SITUATION.DBF"), P("Elèves", "LUM_PROFESSION.DBF"),
        P("Elèves", "LUM_LIENPARENTE.DBF"), P("Elèves", "LUM_RESPONSABLE.DBF"),
        P("Elèves", "LUM_RESPONSABLESELEVE.DBF"), C("Période classe", "LUM_CALENDRIER.DBF"),
        C("Etablissement", "LUM_ETAB.DBF")}},
      {{3}, kCategorieConstructionLum, 0,
       {G("Constantes"), G("Civilités"), G("Matières"), G("Professeurs"), G("Classes"), G("Groupes"),
        G("Partitions"), G("Parties de classe"), G("Relations groupe / classe"), G("Cours"), G("Services"),
        G("Jours fériés"), G("Elèves"),
        F("LUM_CONSTANTE.DBF"), F("LUM_LIBELLEHEURE.DBF"), F("LUM_CIVILITE.DBF"), F("LUM_JOURFERIE.DBF"),
        F("LUM_PAYS.DBF"), F("LUM_LIEU.DBF"), F("LUM_ELEVE.DBF", CPL_Toujours, kLecteurCreationElevesLum),
        F("LUM_MATIERE.DBF"), F("LUM_PROFESSEUR.DBF"), F("LUM_CLASSE.DBF"), F("LUM_GROUPE.DBF"),
        F("LUM_PARTIE.DBF"), F("LUM_PARTITION.DBF"), F("LUM_RELATIONRESSOURCE.DBF"), F("LUM_COURS.DBF"),
        F("LUM_RELATIONCOURS.DBF"), F("LUM_SALLE.DBF"),
        C("Constantes", "LUM_CONSTANTE.DBF"), C("Constantes", "LUM_LIBELLEHEURE.DBF"),
        C("Civilités", "LUM_CIVILITE.DBF"), C("Matières", "LUM_MATIERE.DBF"),
        C("Professeurs", "LUM_PROFESSEUR.DBF"), C("Classes", "LUM_CLASSE.DBF"), C("Groupes", "LUM_GROUPE.DBF"),
        C("Partitions", "Classes"), C("Partitions", "LUM_PARTITION.DBF"), C("Parties de classe", "Partitions"),
        C("Parties de classe", "LUM_PARTIE.DBF"), C("Relations groupe / classe", "Groupes"),
        C("Relations groupe / classe", "Classes"), C("Relations groupe / classe", "Parties de classe"),
        C("Relations groupe / classe", "LUM_RELATIONRESSOURCE.DBF"), C("Cours", "Matières"),
        C("Cours", "Professeurs"), C("Cours", "Classes"), C("Cours", "Groupes"), C("Cours", "Partitions"),
        C("Cours", "Parties de classe"), C("Cours", "Relations groupe / classe"), C("Cours", "LUM_COURS.DBF"),
        C("Cours", "LUM_RELATIONCOURS.DBF"), C("Cours", "LUM_SALLE.DBF"), C("Services", "Cours"),
        C("Jours fériés", "LUM_JOURFERIE.DBF"), P("Professeurs", "Civilités"), P("Jours fériés", "Constantes"),
        C("Elèves", "LUM_PAYS.DBF"), P("Elèves", "LUM_LIEU.DBF"), P("Elèves", "LUM_ELEVE.DBF")}},
      {{5, 6, 11, 12}, kCategorieProfesseursLum, OIL_NouveauxProfesseurs | OIL_MajProfesseurs,
       {G("Professeurs"), F("LUM_PROFESSEUR.DBF"), F("LUM_CIVILITE.DBF"), F("LUM_DISCIPLINE.DBF", CPL_Complet),
        F("LUM_VILLE.DBF", CPL_Complet), P("Professeurs", "LUM_CIVILITE.DBF"),
        P("Professeurs", "LUM_DISCIPLINE.DBF", CPL_Complet), P("Professeurs", "LUM_VILLE.DBF", CPL_Complet),
        C("Professeurs", "LUM_PROFESSEUR.DBF")}},
      {{5, 6, 11, 12}, kCategorieAbsencesProfesseursLum, OIL_AbsencesProfesseurs,
       {G("Matières"), G("Professeurs (absences)"), G("Absences"), F("LUM_PROFESSEUR.DBF"), F("LUM_MATIERE.DBF"),
        F("LUM_MOTIFDABSENCE.DBF"), F("LUM_ABSENCE.DBF"), F("LUM_CIVILITE.DBF"), C("Matières", "LUM_MATIERE.DBF"),
        P("Professeurs (absences)", "LUM_CIVILITE.DBF"), C("Professeurs (absences)", "LUM_PROFESSEUR.DBF"),
        P("Absences", "LUM_MOTIFDABSENCE.DBF"), C("Absences", "LUM_ABSENCE.DBF")}},
      {{5, 6, 11, 12}, kCategorieElevesLum, OIL_NouveauxEleves | OIL_MajEleves,
       {G("Civilités"), G("Niveaux", CPL_Complet), G("Régimes", CPL_Complet), G("Mefs", CPL_Complet),
        G("Relations classe / mef", CPL_Complet), G("Classes"), G("Groupes"), G("Responsables", CPL_Complet),
        G("Elèves"),
        F("LUM_CLASSE.DBF"), F("LUM_GROUPE.DBF"), F("LUM_NIVEAU.DBF", CPL_Complet), F("LUM_MEF.DBF", CPL_Complet),
        F("LUM_RELATIONCLASSEMEF.DBF", CPL_Complet), F("LUM_CIVILITE.DBF"), F("LUM_REGIME.DBF", CPL_Complet),
        F("LUM_PAYS.DBF"), F("LUM_LIEU.DBF", CPL_Sauf2008), F("LUM_PROVENANCE.DBF", CPL_Complet),
        F("LUM_STATUTELEVE.DBF", CPL_Complet), F("LUM_MOTIFSORTIE.DBF", CPL_Complet),
        F("LUM_VILLE.DBF", CPL_Complet), F("LUM_ELEVE.DBF", CPL_Toujours, kLecteurAiguillageElevesLum),
        F("LUM_MATIERE.DBF"), F("LUM_MATIEREELEVE.DBF", CPL_Complet), F("LUM_LIENPARENTE.DBF", CPL_Complet),
        F("LUM_SITUATION.DBF", CPL_Complet), F("LUM_PROFESSION.DBF", CPL_Complet),
        F("LUM_RELATIONPROFESSIONSITUATION.DBF", CPL_Complet), F("LUM_RESPONSABLE.DBF", CPL_Complet),
        F("LUM_RESPONSABLESELEVE.DBF", CPL_Complet),
        C("Civilités", "LUM_CIVILITE.DBF"), C("Régimes", "LUM_REGIME.DBF", CPL_Complet),
        P("Responsables", "LUM_SITUATION.DBF", CPL_Complet), P("Responsables", "LUM_PROFESSION.DBF", CPL_Complet),
        P("Responsables", "LUM_LIENPARENTE.DBF", CPL_Complet),
        P("Responsables", "LUM_RELATIONPROFESSIONSITUATION.DBF", CPL_Complet),
        C("Responsables", "LUM_VILLE.DBF", CPL_Complet), C("Responsables", "LUM_RESPONSABLE.DBF", CPL_Complet),
        C("Classes", "LUM_CLASSE.DBF"), C("Niveaux", "LUM_NIVEAU.DBF", CPL_Complet), C("Groupes", "LUM_GROUPE.DBF"),
        P("Elèves", "Régimes", CPL_Complet), P("Elèves", "LUM_PAYS.DBF"), P("Elèves", "LUM_LIEU.DBF", CPL_Sauf2008),
        P("Elèves", "LUM_STATUTELEVE.DBF", CPL_Complet), P("Elèves", "LUM_PROVENANCE.DBF", CPL_Complet),
        P("Elèves", "LUM_MOTIFSORTIE.DBF", CPL_Complet), P("Elèves", "LUM_VILLE.DBF", CPL_Complet),
        C("Elèves", "LUM_ELEVE.DBF"), P("Elèves", "LUM_MATIERE.DBF"),
        P("Elèves", "LUM_MATIEREELEVE.DBF", CPL_Complet), P("Elèves", "LUM_RESPONSABLESELEVE.DBF", CPL_Complet),
        C("Mefs", "LUM_MEF.DBF", CPL_Complet), C("Relations classe / mef", "LUM_RELATIONCLASSEMEF.DBF", CPL_Complet)}},
      {{5, 6, 11, 12}, kCategorieCoursLum, OIL_EmploisDuTemps,
       {G("Constantes"), G("Matières"), G("Professeurs"), G("Classes"), G("Groupes"), G("Partitions"),
        G("Parties de classe"), G("Précisions", CPL_Complet), G("Relations groupe / classe"), G("Cours"),
        F("LUM_CONSTANTE.DBF"), F("LUM_LIBELLEHEURE.DBF"), F("LUM_PERIODE.DBF", CPL_Complet), F("LUM_MATIERE.DBF"),
        F("LUM_PROFESSEUR.DBF"), F("LUM_CLASSE.DBF"), F("LUM_GROUPE.DBF"), F("LUM_PARTIE.DBF"),
        F("LUM_PARTITION.DBF"), F("LUM_RELATIONRESSOURCE.DBF", CPL_Sauf2008), F("LUM_COURS.DBF"),
        F("LUM_RELATIONCOURS.DBF"), F("LUM_ANNULATIONCOURS.DBF", CPL_Annulations),
        F("LUM_RELATIONCOURSSUBSTITUT.DBF", CPL_Annulations), F("LUM_ETIQUETTECOURS.DBF", CPL_EtiquettesAnnulations),
        F("LUM_RELATIONCOURSETIQUETTE.DBF", CPL_EtiquettesAnnulations),
        F("LUM_PRECISION.DBF", CPL_Complet | CPL_Sauf2008), F("LUM_SALLE.DBF"),
        C("Constantes", "LUM_CONSTANTE.DBF"), C("Constantes", "LUM_LIBELLEHEURE.DBF"),
        P("Constantes", "LUM_PERIODE.DBF", CPL_Complet), C("Matières", "LUM_MATIERE.DBF"),
        C("Professeurs", "LUM_PROFESSEUR.DBF"), C("Classes", "LUM_CLASSE.DBF"), C("Groupes", "LUM_GROUPE.DBF"),
        C("Partitions", "LUM_PARTITION.DBF"), C("Parties de classe", "LUM_PARTIE.DBF"),
        C("Précisions", "LUM_PRECISION.DBF", CPL_Complet | CPL_Sauf2008),
        C("Relations groupe / classe", "LUM_RELATIONRESSOURCE.DBF", CPL_Sauf2008), C("Cours", "LUM_COURS.DBF"),
        C("Cours", "LUM_RELATIONCOURS.DBF"), C("Cours", "LUM_SALLE.DBF"),
        C("Cours", "LUM_ANNULATIONCOURS.DBF", CPL_Annulations),
        C("Cours", "LUM_RELATIONCOURSSUBSTITUT.DBF", CPL_Annulations),
        P("Cours", "LUM_ETIQUETTECOURS.DBF", CPL_EtiquettesAnnulations),
        P("Cours", "LUM_RELATIONCOURSETIQUETTE.DBF", CPL_EtiquettesAnnulations)}},
  };
  // Returned by reference to the static table, so callers may keep pointers to its lines.
  return sections;
}

// Each bit that is set can only reject, and bits that are not set are ignored. For CPL_Complet |
// CPL_Sauf2008 (9), an old export passes with kind 5 but is dropped with kind 6. The version tests
// read the version manager's state, so the export's version must be known before the plan is
// built.
bool EstConditionPlanLumRemplie(uint8_t conditions, uint8_t genre) {
  using V = TGestionVersionImportDonneesExternes;
  // The one test that rejects recent exports. It drops files such as LUM_LIEU.DBF along with the
  // relations to them, which carry the same bit; the section of kind 3 lists these files without
  // it and keeps them for any version.
  if ((conditions & CPL_Sauf2008) && V::EstVersionLumAuMoins(2008)) return false;
  if ((conditions & CPL_Annulations) && !V::AvecAnnulationsCours()) return false;
  if ((conditions & CPL_Etiquettes) && !V::EstVersionLumAuMoins(2008)) return false;
  if ((conditions & CPL_Complet) && (genre == 6 || genre == 12)) return false;
  return true;
}

// The one refusal text shared by the build and the run. Empty means nothing was refused; both
// clear it when they start, so an old reason can't be shown for a new attempt.
std::string& RefusPlanImportLum() {
  static std::string refus;
  return refus;
}

// Counted in bytes over folder, separator and file name together.
constexpr size_t kLongueurMaxCheminPlanLum = 255;

// Wraps a reason into one full sentence. The trailing dots, blanks and line ends are cut first,
// because a period is added here: "Fichier absent. " ends as "Fichier absent." and not with two
// stops. The parameter is a copy, so the caller's text is untouched.
std::string TexteRefusImportLum(std::string raison) {
  while (!raison.empty() && (raison.back() == '.' || raison.back() == ' ' || raison.back() == '\n')) raison.pop_back();
  // A reason that was empty, or made of nothing but those characters, gives the sentence without a
  // colon. The literal is split after \xE9 because a hex escape swallows all hex digits that
  // follow, and the next letter, "e", is one.
  if (raison.empty()) return "L'importation est refus\xE9" "e.";
  return "L'importation est refus\xE9" "e : " + raison + ".";
}

}  // namespace

// A static inside the function, so a unit may install its readers during its own start-up without
// depending on the order in which units are initialised.
std::map<std::string, TLecteurLum>& LecteursLum() {
  static std::map<std::string, TLecteurLum> lecteurs;
  return lecteurs;
}

// Installing under a key already present replaces both routines. The registry is searched while
// the plan is built, so readers have to be installed before that.
void InstallerLecteurLum(const std::string& lecteur, TRoutineLecturePlan routine, std::function<void()> apresLecture) {
  LecteursLum()[lecteur] = {std::move(routine), std::move(apresLecture)};
}

// Writable through the returned reference; each build puts it back to 1 before anything else, even
// a build that ends up refused.
int32_t& PremiereSemaineExport() {
  static int32_t semaine = 1;
  return semaine;
}
// Same life as the first week, put back to 52.
int32_t& DerniereSemaineExport() {
  static int32_t semaine = 52;
  return semaine;
}
// Put back to 0 at the end of a successful build; a refused one returns earlier and leaves it as
// it was.
int32_t& NumeroLibelleHeureLum() {
  static int32_t numero = 0;
  return numero;
}

// A reference to the shared text, not a copy: the next build or run empties it, so keep a copy if
// it must outlast them.
const std::string& DonnerRefusPlanImportLum() { return RefusPlanImportLum(); }

// Replaces the current plan with the one for the kind, options, folder and version now set. The
// false return comes from a file path that is too long; the reason is then in
// DonnerRefusPlanImportLum and the plan has been started afresh, without the lines declared so
// far.
bool ConstruirePlanImportLum() {
  PremiereSemaineExport() = 1;
  DerniereSemaineExport() = 52;
  // Elements and relations are renewed together, since relations refer to elements by name and
  // must not outlive them.
  CreerPlanImport();
  CreerRelationsPlanImport();
  RefusPlanImportLum().clear();
  const uint8_t genre = EtatImportEntites().TypeImportBase;
  const uint8_t options = EtatImportEntites().OptionsImportLum;
  for (const TSectionPlanLum& section : SectionsPlanLum()) {
    bool pourGenre = false;
    for (uint8_t g : section.Genres) pourGenre = pourGenre || g == genre;
    // One common bit is enough: the students' section is taken for new students, for updated
    // students or for both. A section whose Options is 0 skips this test.
    if (!pourGenre || (section.Options && !(section.Options & options))) continue;
    for (const TLignePlanLum& ligne : section.Lignes) {
      if (!EstConditionPlanLumRemplie(ligne.Conditions, genre)) continue;
      if (ligne.Quoi == 'G') {
        // A group stands for no file, hence the null reading routine.
        DeclarerElementPlanImport(false, ligne.A, "", nullptr, section.Categorie);
      } else if (ligne.Quoi == 'F') {
        const std::string dossier = DonnerDossierPlanImport();
        // The 1 is the separator. With a folder of 240 bytes, LUM_CLASSE.DBF (14) gives exactly
        // 255 and passes, while LUM_MATIERE.DBF (15) gives 256 and refuses the whole plan.
        if (dossier.size() + 1 + std::string(ligne.A).size() > kLongueurMaxCheminPlanLum) {
          RefusPlanImportLum() = "Le chemin du fichier " + std::string(ligne.A) + " dans le dossier " + dossier +
                                 " dépasse 255 caractères.";
          // The lines before this one are already declared; starting again keeps a partial plan
          // from being run.
          CreerPlanImport();
          CreerRelationsPlanImport();
          return false;
        }
        const std::string lecteur = ligne.Lecteur ? ligne.Lecteur : ligne.A;
        const auto it = LecteursLum().find(lecteur);
        // A file with no installed reader does not stop the build: it is declared with a default
        // TLecteurLum.
        const TLecteurLum lu = it == LecteursLum().end() ? TLecteurLum{} : it->second;
        // The last element is touched only after a successful declaration; otherwise the reader's
        // name could land on an element declared earlier.
        if (DeclarerElementPlanImport(true, ligne.A, "", lu.Routine, section.Categorie, lu.ApresLecture))
          ElementsPlanImport().back().Lecteur = lecteur;
      } else {
        // True for a composition, false for a prerequisite.
        DeclarerRelationPlanImport(ligne.Quoi == 'C', ligne.A, ligne.B, section.Categorie);
      }
    }
  }
  // A full build from the timetable product shows every element's links in the wizard.
  for (TElementPlanImport& e : ElementsPlanImport()) e.Deplie = genre == 2;
  NumeroLibelleHeureLum() = 0;
  return true;
}

// Runs the import for the kind now set, using the plan already built; it does not build one
// itself. Kinds 2 and 3 construct a base, 5, 6, 11 and 12 update one, and any other kind does
// nothing and leaves `echec` false. Exceptions are not caught at this level, so a caller must
// expect them as well as the flag.
void ExecuterImportLum(bool& echec) {
  echec = false;
  RefusPlanImportLum().clear();
  // The executions read their source through the plan, for this run only.
  const std::string unite = "PlanImportLum";
  // The import routines call back into this hook when they need their source. The refusal text is
  // stored before the exception leaves, so it survives even if a routine further up turns the
  // exception into a plain failure.
  ServicesImportEmploiDuTemps().LireSource.Installer(unite, [] {
    try {
      ExecuterPlanImport();
    } catch (const EImportLumRefuse& e) {
      RefusPlanImportLum() = e.what();
      // Rethrows the same object, keeping its exact type.
      throw;
    } catch (const EPlanImportRefuse& e) {
      RefusPlanImportLum() = e.what();
      // The plan's own refusal is changed to EImportLumRefuse with the same text, so the layers
      // above have one refusal type to handle. Other exceptions pass through unchanged.
      throw EImportLumRefuse(e.what());
    }
    return true;
  });
  // Cleans up on every way out, including an exception: without it the hook would stay installed
  // after the run, and the pending links between guardians and students would remain in memory.
  struct TRetraitLecture {
    std::string unite;
    ~TRetraitLecture() {
      ServicesImportEmploiDuTemps().LireSource.Retirer(unite);
      OublierResponsablesElevesEnAttenteLum();
    }
  } retrait{unite};
  // Also cleared before the run, so that links left waiting by something else are not attached to
  // this import.
  OublierResponsablesElevesEnAttenteLum();
  const uint8_t genre = EtatImportEntites().TypeImportBase;
  if (genre == 2 || genre == 3)
    echec = !ConstruireBaseDepuisEmploiDuTemps();
  else if (genre == 5 || genre == 6 || genre == 11 || genre == 12) {
    std::string raison;
    // The reason comes back through the pointer, and is used only when no refusal text is stored
    // yet: what a file's reading said takes precedence over the general reason.
    ImporterBaseEmploiDuTemps(echec, &raison);
    // A run that failed after its files were read (a check, a window cancelled, a step that
    // raised) says why as well as one a file refused.
    if (echec && RefusPlanImportLum().empty()) RefusPlanImportLum() = TexteRefusImportLum(raison);
  }
}

// Fills the wizard's hooks with this unit's functions, all under one owner name. Nothing is read
// or built here; the work happens when the wizard calls a hook.
void InstallerAssistantImportLum() {
  using V = TGestionVersionImportDonneesExternes;
  TServicesAssistantImport& s = ServicesAssistantImport();
  const std::string unite = "PlanImportLum";
  s.LireVersionSourceLum.Installer(unite, [](const std::string& dossier, bool lum) {
    // The folder must be set first, as the version reader receives only the product flag and no
    // path.
    DefinirDossierPlanImport(dossier);
    LireVersionExportLum(lum);
  });
  // Returns how many selected files the new plan holds. Zero also stands for a refused build,
  // whose reason has by then been shown to the user.
  s.ConstruireElementsLum.Installer(unite, [](const std::string& dossier) {
    DefinirDossierPlanImport(dossier);
    if (!ConstruirePlanImportLum()) {
      AfficherMessage(true, DonnerRefusPlanImportLum(), "", kmAlerte, bmOk);
      return uint32_t{0};
    }
    const std::vector<TElementPlanImport>& elements = ElementsPlanImport();
    // Groups are left out of the count, so a plan of groups alone gives 0.
    return uint32_t(std::count_if(elements.begin(), elements.end(),
                                  [](const TElementPlanImport& e) { return e.EstFichier && e.Selectionne; }));
  });
  // The same test that keeps the CPL_Annulations lines, so the wizard and the plan agree on what a
  // recent export is.
  s.EstVersionRecente.Installer(unite, [] { return V::AvecAnnulationsCours(); });
  s.DonnerPremiereDateSource.Installer(unite, [] { return V::DonnerDateImport(); });
  s.DefinirPremiereDateSource.Installer(unite, [](TDateTime date) { V::DefinirDateImport(date); });
  s.InitialiserVersionImport.Installer(unite, [] { V::Initialiser(true, false); });
  s.BornerPremiereDateSource.Installer(unite, [] { V::AjusterDateImport(); });
  // Creating and dropping the transfer tables are hooks of their own; ExecuterImportLum does
  // neither directly.
  s.CreerTablesTransfertLum.Installer(unite, [] { CreerTablesImportation(); });
  s.DetruireTablesTransfertLum.Installer(unite, [] { DetruireTablesImportation(); });
  // This hook returns nothing, so a failure flag is turned into an exception. Kinds 2 and 3 set
  // the flag without composing a reason, which is when the fixed text can be needed.
  s.ExecuterImportLum.Installer(unite, [] {
    bool echec = false;
    ExecuterImportLum(echec);
    if (echec)
      throw EImportLumRefuse(DonnerRefusPlanImportLum().empty() ? std::string("Echec Import Lum")
                                                                : DonnerRefusPlanImportLum());
  });
}

}  // namespace korvale
