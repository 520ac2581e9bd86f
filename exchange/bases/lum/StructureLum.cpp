/*
 * Turns the records of an export's teacher, structure and timetable files into entries of the
 * import's working tables, linking several kinds to the base by name or label.
 * InitialiserLecteursStructureLum ties file names to routines; a routine filters its record, fills
 * a zeroed struct and hands it to GarderStructureLum, which checks the ident and appends it. Some
 * routines look up earlier entries, so teachers, absence reasons and subjects must be in before
 * absences, and courses before their relations, cancellations, substitutions and week labels.
 * Child courses get a second pass once their file is read. The idents already seen are state
 * shared between calls.
 */
#include "exchange/bases/lum/StructureLum.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/reference/KorEtiquetteCours.h"
#include "domain/reference/KorMotifAbsenceProfesseur.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/ImportCoursEmploiDuTemps.h"
#include "exchange/bases/lum/ChampsLum.h"
#include "exchange/bases/lum/ConstantesLum.h"
#include "exchange/bases/lum/PlanImportLum.h"
#include "exchange/bases/lum/ReferencesLum.h"
#include "exchange/bases/lum/VersionImportLum.h"

namespace korvale {
namespace {

using TVersionStructureLum = TGestionVersionImportDonneesExternes;

// A text of the export and the code it stands for.
struct TCodeTexteLum {
  const char* Texte;
  uint8_t Code;
};
// The comparison is exact, so callers upper-case the text first where the table holds capitals. An
// unknown text gives no code and the caller decides what that means: LireCours drops a course with
// an unknown STATUT, while LirePrecision falls back to 0.
template <size_t N>
std::optional<uint8_t> CoderTexteLum(const TCodeTexteLum (&table)[N], std::string_view texte) {
  for (const TCodeTexteLum& c : table)
    if (texte == c.Texte) return c.Code;
  return std::nullopt;
}

// "STATUT" of a course (upper-cased).
constexpr TCodeTexteLum kStatutsCoursLum[] = {{"ENSEIGNEMENT", 0}, {"REMPLACEMENT", 2}, {"PERMANENCE", 3}};
// "ETAT" of a course (upper-cased): 1 placed, 2 to place or failed (kept with treatment 3 only).
constexpr TCodeTexteLum kEtatsCoursLum[] = {{"POSE", 1}, {"IMPOSE", 1}, {"TJSPOSE", 1}, {"APOSER", 2}, {"ECHEC", 2}};
// "PERIODE" and "PARENTE" of a course (upper-cased); any other text gives the last code.
constexpr TCodeTexteLum kPeriodesCoursLum[] = {{"SEMAINEAB", 2}, {"SEMAINEA", 0}};
constexpr TCodeTexteLum kParentesCoursLum[] = {{"FILS", 2}, {"PERE", 1}};
// "GENRE" of a course relation and of a precision.
constexpr TCodeTexteLum kGenresRelationCoursLum[] = {
    {"Professeur", GRC_Professeur}, {"Groupe", GRC_Groupe}, {"Classe", GRC_Classe}, {"PartieDivision", GRC_PartieClasse}, {"Salle", GRC_Salle}};
constexpr TCodeTexteLum kGenresPrecisionLum[] = {
    {"Classe", GRC_Classe}, {"PartieDivision", GRC_PartieClasse}, {"Salle", GRC_Salle}, {"Groupe", GRC_Groupe}};
// "GENRE1" and "GENRE2" of a relation between resources, with the pairs allowed.
constexpr TCodeTexteLum kGenresRessourceLum[] = {{"Groupe", 1}, {"Classe", 2}, {"PartieDivision", 3}};
// The order within a pair counts: Classe then PartieDivision is {2, 3} and passes, while
// PartieDivision then Classe would be {3, 2} and is dropped.
constexpr uint8_t kPairesRessourcesLum[][2] = {{2, 3}, {1, 3}, {1, 2}};
// "MOTIF" of a reason of teacher absence.
constexpr TCodeTexteLum kGenresMotifAbsenceLum[] = {{"Personnel", GMA_Personnel}, {"Administratif", GMA_Administratif}};

// 524160 minutes: 52 whole weeks rather than 365 days. It bounds both DEBUT and FIN of an absence.
constexpr int32_t kMinutesAnneeStructureLum = 52 * 7 * 24 * 60;
constexpr uint32_t kCouleurParDefautStructureLum = 65535;

// The cast to unsigned char is required: std::toupper is undefined for negative values, which
// accented bytes have where char is signed.
std::string MajusculesStructureLum(std::string texte) {
  for (char& c : texte) c = char(std::toupper(static_cast<unsigned char>(c)));
  return texte;
}

// Adds `article` to working table `numero` once its ident is checked unique in the file.
template <class A>
void GarderStructureLum(const TFichierDBase& f, int32_t numero, const A& article) {
  // The check comes before the table is fetched, so a repeated ident refuses the import even when
  // there is no working table. Without a table the record is then dropped silently.
  VerifierIdentUniqueLum(f, article.Ident);
  if (PXi table = TableImportation(numero)) AjouterDepuisXi(table, &article);
}

// An empty result means the course is not in the working table, for instance because LireCours
// filtered it out or the follow-up pass deleted it. Dependent records use this to decide whether
// they are kept.
std::optional<TCoursImporte> CoursExportStructureLum(uint32_t ident) {
  return LireImporte<TCoursImporte>(TABLE_COURS_IMPORTES, ident);
}

// 0 covers two cases the caller cannot tell apart: the teacher is not in the working table, or is
// there without a match in the base.
uint32_t LienProfesseurStructureLum(uint32_t ident) {
  const std::optional<TIndividuARapprocher> p = LireImporte<TIndividuARapprocher>(TABLE_INDIVIDUS_A_RAPPROCHER, ident);
  return p ? p->Lien : 0;
}

// The weeks of the import read from the "D_" fields (week i of the base is export week
// i - offset), or, without them, from the week kind (2 every week, 0 the base's weeks A, 1 the
// others); none when `seulementChamps` and the file lacks them.
TypeDomaineHebdomadaire SemainesExportStructureLum(TFichierDBase& f, uint8_t alternance, bool seulementChamps) {
  TypeDomaineHebdomadaire semaines;
  // D_1 alone decides for the whole series of fields.
  const bool parChamps = ExisteChampDBase(f, "D_1");
  if (!parChamps && seulementChamps) return semaines;
  const int32_t decalage = CalendrierExportLum().Decalage;
  const uint8_t* alternees = ParametresBase().GrilleHoraire.SemainesAlternees;
  // The lower clamp keeps the index i - 1 below from going negative, and no week past 52 is
  // produced.
  for (int32_t i = std::max(PremiereSemaineExport(), 1); i <= std::min(DerniereSemaineExport(), 52); ++i) {
    bool dedans;
    if (parChamps) {
      // With an offset of 4, week 10 of the base reads D_6.
      const std::string champ = "D_" + std::to_string(i - decalage);
      dedans = EntierChampLum<int32_t>(f, champ.c_str()) == 1;
    } else {
      // Kind 0 takes the weeks whose SemainesAlternees entry is non-zero. Kind 1 takes those whose
      // entry is 0, since false == false puts the week in.
      dedans = alternance == 2 || (alternance == 0) == (alternees[i - 1] != 0);
    }
    if (dedans) semaines.Ajouter(i);
  }
  return semaines;
}

// A week survives when its bit is set in both domains, so the result can be empty; callers test
// for that before keeping a record.
TypeDomaineHebdomadaire IntersectionStructureLum(const TypeDomaineHebdomadaire& a, const TypeDomaineHebdomadaire& b) {
  TypeDomaineHebdomadaire r;
  for (size_t i = 0; i < sizeof r.Octets; ++i) r.Octets[i] = a.Octets[i] & b.Octets[i];
  return r;
}

// A course at `place` of the week lasting `duree` places loses its first week when that week is
// the first of the import and the course ends by the first place of the import date's day.
void RetirerSemainePasseeStructureLum(TypeDomaineHebdomadaire& semaines, int32_t place, int32_t duree) {
  const int32_t premiere = TMethodesDomaine::DonnerPremiereSemaine(semaines);
  // At most one week goes. A course whose first week is later than the import's first week loses
  // nothing, whatever its place.
  if (semaines.EstVide() || premiere != TMethodesDomaine::DonnerPremiereSemaine(TVersionStructureLum::DonnerDomaineImport()))
    return;
  // Both sides are places counted over the year. A course from 100 lasting 4 places ends at 104:
  // it loses the week if the import date falls at place 104, and keeps it at 103.
  if (DonnerPlaceAnnuelle(place, premiere) + duree <= DonnerPlaceDeDateHeure(TVersionStructureLum::DonnerDateImport()))
    semaines.Retirer(premiere);
}

// The reading the idents were kept from: the file, its stream and the last record checked.
struct TLectureIdentsStructureLum {
  std::string Fichier;
  // Used for its address alone, to tell one opening of a file from another; it is not read
  // through.
  const void* Flux = nullptr;
  uint32_t DernierArticle = 0;
  std::unordered_map<uint32_t, uint32_t> Idents;  // ident -> record number
};
// The state lives as long as the program, across files and imports, which is why
// VerifierIdentUniqueLum has to detect a new reading by itself.
TLectureIdentsStructureLum& LectureIdentsStructureLum() {
  static TLectureIdentsStructureLum lecture;
  return lecture;
}

}  // namespace

// "0612" has 4 characters and fails, "06123" passes. A number written with an international prefix
// is not recognised.
bool EstNumeroPortable(std::string_view numero) { return numero.size() > 4 && numero.substr(0, 2) == "06"; }

TTelephonesLum TrierTelephonesLum(std::string_view numero1, std::string_view numero2) {
  // When both numbers are mobile ones the first wins and the second is stored as the landline.
  if (EstNumeroPortable(numero1)) return {std::string(numero2), std::string(numero1)};
  return {std::string(numero1), std::string(numero2)};
}

void RefuserEnregistrementLum(const TFichierDBase& f, const std::string& raison) {
  // The record number is taken from the file's current position, so this must be called while the
  // faulty record is still the current one. The message shows the file name without its folder.
  throw EImportLumRefuse("Le fichier " + std::filesystem::path(f.NomFichier).filename().string() +
                         " est refusé : l'enregistrement " + std::to_string(f.NumeroArticle) + " " + raison + ".");
}

void VerifierIdentUniqueLum(const TFichierDBase& f, uint32_t ident) {
  TLectureIdentsStructureLum& l = LectureIdentsStructureLum();
  // A record number that goes down means the file is being read from an earlier point again, even
  // on the same stream, so the old idents no longer count. An equal number does not reset them, as
  // it is the same record seen twice.
  if (f.NomFichier != l.Fichier || f.Lecture.get() != l.Flux || f.NumeroArticle < l.DernierArticle) {
    l.Fichier = f.NomFichier;
    l.Flux = f.Lecture.get();
    l.Idents.clear();
  }
  l.DernierArticle = f.NumeroArticle;
  if (ident == 0) return;
  // emplace leaves an existing entry as it is, so the map keeps the record that first used the
  // ident. If record 7 brought ident 42, record 7 again finds 7 and passes, while record 9 finds 7
  // and is refused with both numbers in the message.
  const auto [it, nouveau] = l.Idents.emplace(ident, f.NumeroArticle);
  if (!nouveau && it->second != f.NumeroArticle)
    RefuserEnregistrementLum(f, "reprend l'IDENT " + std::to_string(ident) + " de l'enregistrement " +
                                    std::to_string(it->second));
}

bool EstImportPlanificationLum(uint8_t genre) { return genre == 3 || genre == 6 || genre == 12; }

// Keeps a teacher whose NBOCCUR reads as 1 and skips the others. Lien stays 0 when the base has no
// teacher of that name; LireAbsenceProfesseur later copies this link through
// LienProfesseurStructureLum.
void LireProfesseur(TFichierDBase& f) {
  if (EntierChampLum<int32_t>(f, "NBOCCUR", 1) != 1) return;
  TIndividuARapprocher p{};
  p.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  p.Civilite = EntierChampLum<uint32_t>(f, "CIVILITE");
  const std::string nom = TexteChampLum(f, "NOM", 30), prenom = TexteChampLum(f, "PRENOM", 16);
  p.Nom.Ecrire(nom);
  p.Prenom.Ecrire(prenom);
  if (TableProfesseur().Xi() != nullptr) {
    TTableDomaine::TPosition position(TableProfesseur());
    // A successful search leaves the teacher found as the current record, which IdentCourant then
    // reads. Nothing may move the table between the two calls.
    if (RechercherProfesseurParNom(nom, prenom)) p.Lien = TableProfesseur().IdentCourant();
  }
  p.EMail.Ecrire(TexteChampLum(f, "EMAIL", 50));
  p.Adresse[0].Ecrire(TexteChampLum(f, ExisteChampDBase(f, "ADRESSE1") ? "ADRESSE1" : "ADRESSE", 32));
  p.Adresse[1].Ecrire(TexteChampLum(f, "ADRESSE2", 32));
  p.Adresse[2].Ecrire(TexteChampLum(f, "ADRESSE3", 32));
  p.Adresse[3].Ecrire(TexteChampLum(f, "ADRESSE4", 32));
  p.CodePostal.Ecrire(TexteChampLum(f, "CODEPOSTAL", 10));
  const std::string ville = NomVilleExportLum(EntierChampLum<uint32_t>(f, "IVILLE"));
  // The town found through IVILLE comes first and the VILLE text is the fallback. The looked-up
  // name is cut here because it does not pass through the length given to TexteChampLum.
  p.Ville.Ecrire(ville.empty() ? TexteChampLum(f, "VILLE", 30) : ville.substr(0, 30));
  const TTelephonesLum telephones = TrierTelephonesLum(TexteChampLum(f, "NUMEROTEL1", 20), TexteChampLum(f, "NUMEROTEL2", 20));
  p.Telephone.Ecrire(telephones.Fixe);
  p.Portable.Ecrire(telephones.Portable);
  // The SMS consent is read only with a mobile number to go with it; otherwise it stays 0.
  if (!telephones.Portable.empty()) p.AccordSMS = EntierChampLum<uint8_t>(f, "ACCEPTESMS");
  p.Occurrences = 1;
  p.Discipline = EntierChampLum<uint32_t>(f, "DISCIPLINE");
  p.Insee.Ecrire(TexteChampLum(f, "NUMINSEE", 16));
  GarderStructureLum(f, TABLE_INDIVIDUS_A_RAPPROCHER, p);
}

void LireMotifAbsenceProfesseur(TFichierDBase& f) {
  const std::optional<uint8_t> genre = CoderTexteLum(kGenresMotifAbsenceLum, TexteChampLum(f, "MOTIF"));
  // A reason of another kind is skipped, not refused. An absence that names it later finds no
  // entry and keeps LienMotif at 0.
  if (!genre) return;
  TMotifAbsenceImporte m{};
  m.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  m.Genre = *genre;
  m.Couleur = EntierChampLum<uint32_t>(f, "COULEUR", kCouleurParDefautStructureLum);
  const std::string libelle = TexteChampLum(f, "LIBELLE", 50);
  m.Libelle.Ecrire(libelle);
  // Two reasons of the base never share a label, whatever its case.
  const std::string cherche = MajusculesStructureLum(libelle.substr(0, 25));
  if (TableMotifAbsenceProfesseur().Xi() != nullptr) {
    TTableDomaine::TPosition position(TableMotifAbsenceProfesseur());
    ParcourirMotifsAbsenceProfesseur([&] {
      // The entry keeps the uncut label, but the search uses its first 25 characters: a label of
      // 40 characters matches a base label equal to those 25, ignoring case.
      if (MajusculesStructureLum(MotifAbsenceProfesseurCourant().Libelle.Lire()) != cherche) return false;
      m.Lien = MotifAbsenceProfesseurCourant().Ident;
      return true;
    });
  }
  GarderStructureLum(f, TABLE_MOTIFS_ABSENCE_IMPORTES, m);
}

void LireAbsenceProfesseur(TFichierDBase& f) {
  TAbsenceProfesseurImportee a{};
  a.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  // The teacher comes either from a PROFESSEUR field or from a GENRE and RESSOURCE pair. With
  // another GENRE the teacher stays 0 and the absence is still kept.
  if (ExisteChampDBase(f, "PROFESSEUR"))
    a.Professeur = EntierChampLum<uint32_t>(f, "PROFESSEUR");
  else if (TexteChampLum(f, "GENRE") == "Professeur")
    a.Professeur = EntierChampLum<uint32_t>(f, "RESSOURCE");
  a.LienProfesseur = LienProfesseurStructureLum(a.Professeur);
  a.Motif = EntierChampLum<uint32_t>(f, "MOTIF");
  if (const auto m = LireImporte<TMotifAbsenceImporte>(TABLE_MOTIFS_ABSENCE_IMPORTES, a.Motif)) a.LienMotif = m->Lien;
  // Minutes from the export's start, within its year, the end not before the start.
  const double debut = NombreChampLum(f, "DEBUT"), fin = NombreChampLum(f, "FIN");
  // The ranges are tested in negated form so that a NaN, which fails every comparison of this
  // kind, is refused too. 0 and 524160 are both accepted, and FIN may equal DEBUT.
  if (!(debut >= 0 && debut <= kMinutesAnneeStructureLum)) RefuserEnregistrementLum(f, "a le champ DEBUT hors de l'année");
  if (!(fin >= 0 && fin <= kMinutesAnneeStructureLum)) RefuserEnregistrementLum(f, "a le champ FIN hors de l'année");
  if (fin < debut) RefuserEnregistrementLum(f, "a le champ FIN avant le champ DEBUT");
  const int32_t placesParHeure = ParametresBase().GrilleHoraire.PlacesParHeure;
  // Minutes become places, rounded down: with 4 places an hour, minute 140 gives 140 * 4 / 60 = 9.
  // The product is formed in 64 bits so that it cannot overflow before the division.
  a.Debut = int32_t(int64_t(debut) * placesParHeure / 60);
  a.Fin = int32_t(int64_t(fin) * placesParHeure / 60);
  if (ExisteChampDBase(f, "MATIERE")) {
    const uint32_t matiere = EntierChampLum<uint32_t>(f, "MATIERE");
    // The subject is recorded only if it is in the working table with a label; otherwise both
    // Matiere and LienMatiere stay 0.
    const auto m = LireImporte<TMatiereARapprocher>(TABLE_MATIERES_A_RAPPROCHER, matiere);
    if (m && !m->Libelle.Lire().empty()) {
      a.Matiere = matiere;
      a.LienMatiere = m->Lien;
    }
  }
  if (ExisteChampDBase(f, "REMPLACANT")) {
    const int32_t remplacant = EntierChampLum<int32_t>(f, "REMPLACANT");
    // A positive value is a teacher's ident and is linked like the absent teacher. -1 and -2 name
    // no teacher and are copied unchanged into both fields, so code reading LienRemplacant must
    // expect negative values. Anything else leaves both at 0.
    if (remplacant > 0) {
      a.Remplacant = remplacant;
      a.LienRemplacant = int32_t(LienProfesseurStructureLum(uint32_t(remplacant)));
    } else if (remplacant == -1 || remplacant == -2) {
      a.Remplacant = a.LienRemplacant = remplacant;
    }
  }
  GarderStructureLum(f, TABLE_ABSENCES_IMPORTEES, a);
}

void LireClasse(TFichierDBase& f) {
  TDivisionARapprocher c{};
  c.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  c.Niveau = EntierChampLum<uint32_t>(f, "NIVEAUCP");
  c.Professeur1 = EntierChampLum<uint32_t>(f, "PPRINCIP1");
  c.Professeur2 = EntierChampLum<uint32_t>(f, "PPRINCIP2");
  const std::string nom = TexteChampLum(f, "NOM", 30);
  c.Nom.Ecrire(nom);
  if (TableClasse().Xi() != nullptr) {
    TTableDomaine::TPosition position(TableClasse());
    // Classes marked Historique are passed over, and the name must match exactly, case included.
    // If several classes share it, the first one listed is linked; an empty name is not linked at
    // all.
    const std::vector<uint32_t> classes = TableClasse().Numeros(0, [&] {
      return ClasseCourante().Nom.Lire() == nom && !ClasseCourante().Historique;
    });
    if (!nom.empty() && !classes.empty()) c.Lien = TableClasse().DonnerIdent(classes.front());
  }
  c.CodeRNE.Ecrire(TexteChampLum(f, "NRNE", 20));
  c.Calendrier = EntierChampLum<uint32_t>(f, "NCAL");
  GarderStructureLum(f, TABLE_DIVISIONS_A_RAPPROCHER, c);
}

void LireGroupe(TFichierDBase& f) {
  TGroupeARapprocher g{};
  g.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  const std::string nom = TexteChampLum(f, "NOM", 16);
  g.Nom.Ecrire(nom);
  // An empty name is not searched, so such a group is kept with Lien at 0.
  if (TableGroupe().Xi() != nullptr && !nom.empty()) {
    TTableDomaine::TPosition position(TableGroupe());
    g.Lien = DonnerNumeroGroupeDeNom(nom);
  }
  GarderStructureLum(f, TABLE_GROUPES_A_RAPPROCHER, g);
}

// Partitions, like parts and rooms below, are not matched against the base here. References such
// as Classe remain idents of the export.
void LirePartition(TFichierDBase& f) {
  TPartitionImportee p{};
  p.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  p.Classe = EntierChampLum<uint32_t>(f, "CLASSE");
  p.Nom.Ecrire(TexteChampLum(f, "NOM", 12));
  GarderStructureLum(f, TABLE_PARTITIONS_IMPORTEES, p);
}

void LirePartie(TFichierDBase& f) {
  TPartieImportee p{};
  p.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  p.Partition = EntierChampLum<uint32_t>(f, "PARTITION");
  p.Nom.Ecrire(TexteChampLum(f, "NOM", 30));
  GarderStructureLum(f, TABLE_PARTIES_IMPORTEES, p);
}

void LireSalle(TFichierDBase& f) {
  TSalleImportee s{};
  s.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  s.Nom.Ecrire(TexteChampLum(f, "NOM", 255));
  GarderStructureLum(f, TABLE_SALLES_IMPORTEES, s);
}

void LireRelationRessource(TFichierDBase& f) {
  const std::optional<uint8_t> genre1 = CoderTexteLum(kGenresRessourceLum, TexteChampLum(f, "GENRE1"));
  const std::optional<uint8_t> genre2 = CoderTexteLum(kGenresRessourceLum, TexteChampLum(f, "GENRE2"));
  // A kind outside the table drops the relation without refusing the import, as does a pair that
  // is not allowed.
  if (!genre1 || !genre2) return;
  bool permise = false;
  for (const auto& paire : kPairesRessourcesLum) permise = permise || (paire[0] == *genre1 && paire[1] == *genre2);
  if (!permise) return;
  TRelationRessourceImportee r{};
  r.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  r.Genre1 = *genre1;
  r.Ressource1 = EntierChampLum<uint32_t>(f, "RESSOURCE1");
  r.Genre2 = *genre2;
  r.Ressource2 = EntierChampLum<uint32_t>(f, "RESSOURCE2");
  r.Partition = EntierChampLum<uint32_t>(f, "PARTITION");
  GarderStructureLum(f, TABLE_RELATIONS_RESSOURCES_IMPORTEES, r);
}

// Filters by status and state, refuses places outside the week, then works out the weeks. The
// ident is checked only on keeping, so a course filtered out does not reserve its ident.
void LireCours(TFichierDBase& f) {
  if (EstExportHorsAnneeLum()) return;
  const std::optional<uint8_t> statut = CoderTexteLum(kStatutsCoursLum, MajusculesStructureLum(TexteChampLum(f, "STATUT")));
  if (!statut) return;
  const std::optional<uint8_t> etat = CoderTexteLum(kEtatsCoursLum, MajusculesStructureLum(TexteChampLum(f, "ETAT")));
  const bool avecTraitement = ExisteChampDBase(f, "TRAITAF");
  const int32_t traitementExport = EntierChampLum<int32_t>(f, "TRAITAF");
  // The two branches treat an unknown ETAT differently. A planning import drops only state 2, so a
  // course with no recognised state goes on; the others require state 1, or state 2 with TRAITAF
  // equal to 3.
  if (EstImportPlanificationLum(EtatImportEntites().TypeImportBase)) {
    if (etat == 2) return;
  } else if (!(etat == 1 || (etat == 2 && avecTraitement && traitementExport == 3))) {
    return;
  }
  TCoursImporte c{};
  c.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  c.Place = EntierChampLum<int32_t>(f, "PLACE");
  c.Duree = EntierChampLum<int32_t>(f, "DUREE");
  // A course stays within the worked places of its week.
  const int32_t placesSemaine = ParametresBase().GrilleHoraire.PlacesParSemaineOuvree;
  // The fields are read again as floating-point numbers so that the limits apply to the export's
  // values and the sum cannot overflow an integer. In a week of 200 places, place 198 with
  // duration 2 reaches 200 and passes; duration 3 is refused.
  const double place = NombreChampLum(f, "PLACE"), duree = NombreChampLum(f, "DUREE");
  if (!(place >= 0 && place < placesSemaine)) RefuserEnregistrementLum(f, "a le champ PLACE hors des places de la semaine");
  if (!(duree >= 1 && place + duree <= placesSemaine))
    RefuserEnregistrementLum(f, "a le champ DUREE hors des places de la semaine");
  c.Matiere = EntierChampLum<uint32_t>(f, "MATIERE");
  c.Alternance = CoderTexteLum(kPeriodesCoursLum, MajusculesStructureLum(TexteChampLum(f, "PERIODE"))).value_or(1);
  c.Pere = EntierChampLum<uint32_t>(f, "COURSPERE");
  c.Parente = CoderTexteLum(kParentesCoursLum, MajusculesStructureLum(TexteChampLum(f, "PARENTE"))).value_or(0);
  c.Semaines = IntersectionStructureLum(SemainesExportStructureLum(f, c.Alternance, false),
                                        TVersionStructureLum::DonnerDomaineImport());
  // A child's PLACE is relative to its parent, which may come later in the file, so its past week
  // can only be judged in SupprimerSemainesPasseesCoursFils.
  if (c.Parente != 2) RetirerSemainePasseeStructureLum(c.Semaines, c.Place, c.Duree);
  c.Statut = *statut;
  // A TRAITAF of 3 on a status 0 course becomes 4; the other statuses get 2 whatever the export
  // says. Without the field Traitement stays 0.
  if (avecTraitement) c.Traitement = c.Statut == 0 ? uint32_t(traitementExport + 1) : 2;
  c.NumeroCours = EntierChampLum<uint32_t>(f, "ID_COURS");
  c.CoEnseignement = EntierChampLum<uint8_t>(f, "COENS");
  // A course without weeks in the import is dropped, except with treatment 4, which is kept even
  // with none.
  if (!c.Semaines.EstVide() || c.Traitement == 4) GarderStructureLum(f, TABLE_COURS_IMPORTES, c);
}

void SupprimerSemainesPasseesCoursFils() {
  PXi table = TableImportation(TABLE_COURS_IMPORTES);
  if (table == nullptr) return;
  // The children are collected first and changed afterwards, so that deleting or rewriting records
  // does not disturb the walk along the key.
  std::vector<uint32_t> fils;
  for (bool ok = LirePremierXi(table, CLE_SOURCE_A_RAPPROCHER); ok; ok = LireSuivantXi(table, CLE_SOURCE_A_RAPPROCHER))
    if (reinterpret_cast<const TCoursImporte*>(table)->Parente == 2) fils.push_back(DonnerNumeroCourantXi(table));
  for (uint32_t numero : fils) {
    if (!LireArticleXi(table, numero)) continue;
    // This is a copy, so looking up the parent in the same table cannot alter the child being
    // worked on.
    TCoursImporte c = *reinterpret_cast<const TCoursImporte*>(table);
    const std::optional<TCoursImporte> pere = CoursExportStructureLum(c.Pere);
    // A parent at 40 and a child at 3 give place 43 for the test. The sum is not stored: the child
    // keeps its relative Place and only its weeks change. A missing parent counts as place 0.
    RetirerSemainePasseeStructureLum(c.Semaines, (pere ? pere->Place : 0) + c.Place, c.Duree);
    if (c.Semaines.EstVide())
      SupprimerArticleXi(table, numero);
    else
      ModifierArticleXi(table, numero, &c);
  }
}

void LireRelationCours(TFichierDBase& f) {
  const std::optional<uint8_t> genre = CoderTexteLum(kGenresRelationCoursLum, TexteChampLum(f, "GENRE"));
  if (!genre) return;
  TRelationCoursImportee r{};
  r.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  r.Genre = *genre;
  r.Matiere = EntierChampLum<uint32_t>(f, "MATIERE");
  r.Cours = EntierChampLum<uint32_t>(f, "COURS");
  r.Ressource = EntierChampLum<uint32_t>(f, "RESSOURCE");
  // A relation to a course that was not kept is dropped, so the course file must have been read
  // before this one.
  if (CoursExportStructureLum(r.Cours)) GarderStructureLum(f, TABLE_RELATIONS_COURS_IMPORTEES, r);
}

void LireAnnulationCours(TFichierDBase& f) {
  if (EstExportHorsAnneeLum()) return;
  TAnnulationImportee a{};
  a.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  a.Cours = EntierChampLum<uint32_t>(f, "COURS");
  a.Cause = EntierChampLum<int32_t>(f, "CAUSE");
  const std::optional<TCoursImporte> cours = CoursExportStructureLum(a.Cours);
  if (!cours) return;
  // The weeks come from the D_ fields or not at all, so the 2 passed as week kind has no effect.
  // The course's own weeks are already cut to the import, which limits the cancellation as well.
  a.Semaines = IntersectionStructureLum(SemainesExportStructureLum(f, 2, true), cours->Semaines);
  if (!a.Semaines.EstVide()) GarderStructureLum(f, TABLE_ANNULATIONS_IMPORTEES, a);
}

void LireSubstitutionCours(TFichierDBase& f) {
  if (EstExportHorsAnneeLum()) return;
  TSubstitutionImportee s{};
  s.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  s.Normal = EntierChampLum<uint32_t>(f, "CRSNORM");
  s.Substitut = EntierChampLum<uint32_t>(f, "CRSSUBST");
  const std::optional<TCoursImporte> normal = CoursExportStructureLum(s.Normal);
  // Both courses must have been kept, but the weeks are cut to those of the replaced course alone,
  // not to the substitute's.
  if (!normal || !CoursExportStructureLum(s.Substitut)) return;
  s.Semaines = IntersectionStructureLum(SemainesExportStructureLum(f, 2, true), normal->Semaines);
  if (!s.Semaines.EstVide()) GarderStructureLum(f, TABLE_SUBSTITUTIONS_IMPORTEES, s);
}

void LireEtiquetteCours(TFichierDBase& f) {
  const std::string libelle = TexteChampLum(f, "LIBELLE", 255);
  // The label is what links to the base, so a record without one is skipped.
  if (libelle.empty()) return;
  TEtiquetteImportee e{};
  e.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  e.Code.Ecrire(TexteChampLum(f, "CODE", 255));
  e.Libelle.Ecrire(libelle);
  if (TableEtiquetteCours().Xi() != nullptr) {
    TTableDomaine::TPosition position(TableEtiquetteCours());
    e.Lien = DonnerIdentEtiquetteCoursDeLibelle(libelle);
  }
  GarderStructureLum(f, TABLE_ETIQUETTES_IMPORTEES, e);
}

void LireRelationCoursEtiquette(TFichierDBase& f) {
  if (EstExportHorsAnneeLum()) return;
  TRelationEtiquetteImportee r{};
  r.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  r.Cours = EntierChampLum<uint32_t>(f, "COURS");
  r.Etiquette = EntierChampLum<uint32_t>(f, "ETIQUETTE");
  r.Semaine = EntierChampLum<uint32_t>(f, "SEMAINE");
  const std::optional<TCoursImporte> cours = CoursExportStructureLum(r.Cours);
  // The bound is tested before the cast: a huge unsigned value would otherwise turn into a
  // negative week number in Contient.
  if (cours && r.Semaine <= 55 && cours->Semaines.Contient(int32_t(r.Semaine)))
    GarderStructureLum(f, TABLE_RELATIONS_ETIQUETTES_IMPORTEES, r);
}

void LirePrecision(TFichierDBase& f) {
  TPrecisionImportee p{};
  p.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  p.Relation = EntierChampLum<uint32_t>(f, "RELATCOURS");
  p.Cours = EntierChampLum<uint32_t>(f, "COURS");
  p.Professeur = EntierChampLum<uint32_t>(f, "PROFESSEUR");
  p.Ressource = EntierChampLum<uint32_t>(f, "RESSOURCE");
  // Unlike a course relation, a precision of unknown kind is kept, with Genre 0. Its Relation and
  // Cours are not checked here either.
  p.Genre = CoderTexteLum(kGenresPrecisionLum, TexteChampLum(f, "GENRE")).value_or(0);
  GarderStructureLum(f, TABLE_PRECISIONS_IMPORTEES, p);
}

void InitialiserLecteursStructureLum() {
  const struct {
    const char* Fichier;
    void (*Routine)(TFichierDBase&);
  } lecteurs[] = {
      {"LUM_PROFESSEUR.DBF", LireProfesseur},
      {"LUM_MOTIFDABSENCE.DBF", LireMotifAbsenceProfesseur},
      {"LUM_ABSENCE.DBF", LireAbsenceProfesseur},
      {"LUM_CLASSE.DBF", LireClasse},
      {"LUM_GROUPE.DBF", LireGroupe},
      {"LUM_PARTITION.DBF", LirePartition},
      {"LUM_PARTIE.DBF", LirePartie},
      {"LUM_SALLE.DBF", LireSalle},
      {"LUM_RELATIONRESSOURCE.DBF", LireRelationRessource},
      {"LUM_RELATIONCOURS.DBF", LireRelationCours},
      {"LUM_ANNULATIONCOURS.DBF", LireAnnulationCours},
      {"LUM_RELATIONCOURSSUBSTITUT.DBF", LireSubstitutionCours},
      {"LUM_ETIQUETTECOURS.DBF", LireEtiquetteCours},
      {"LUM_RELATIONCOURSETIQUETTE.DBF", LireRelationCoursEtiquette},
      {"LUM_PRECISION.DBF", LirePrecision},
  };
  for (const auto& l : lecteurs) InstallerLecteurLum(l.Fichier, l.Routine);
  // The course file is installed apart because it alone has a follow-up routine, which needs all
  // the courses in the table to find the parents.
  InstallerLecteurLum("LUM_COURS.DBF", LireCours, SupprimerSemainesPasseesCoursFils);
}

}  // namespace korvale
