#include "domain/schoollife/KorAbsence.h"

#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "foundation/text/TranslateurCle.h"
#include "netbase/files/IndicateursChargement.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_ABSENCE(X)                                                                                       \
  X(Ident, champ::Valeur) X(PlaceDebut, champ::Valeur) X(PlaceFin, champ::Valeur)                              \
  X(Eleve, champ::Reference(".ELE")) X(Motif, champ::Reference(".MOS")) X(DemiJournees, champ::Valeur)        \
  X(Sante, champ::Valeur) X(Recevable, champ::Valeur) X(HE, champ::Valeur) X(Reglee, champ::Valeur)           \
  X(LettreType, champ::Reference(".LTY")) X(LettreType2, champ::Reference(".LTY")) X(Echeance, champ::Valeur) \
  X(Selection, champ::Valeur) X(Selection2, champ::Valeur) X(SMSType, champ::Reference(".STY"))                \
  X(SelectionSMS, champ::Valeur) X(MarqueImport, champ::Texte) X(Professeur, champ::Reference(".PRO"))
KORVALE_CHAMPS_TABLE(ChampAbsence, TArticleAbsence, CHAMPS_ABSENCE)
#undef CHAMPS_ABSENCE

namespace {
namespace CA = ChampAbsence;

// Offsets 0 to 57 are common to both layouts; version 9.0 added the teacher, the second letter
// type and its selection after them.
#define PLACES_COMMUNES_ABSENCE                                                                       \
  {CA::Ident}, {CA::PlaceDebut}, {CA::PlaceFin}, {CA::Eleve}, {CA::Motif}, {CA::DemiJournees},       \
      {CA::Sante}, {CA::Recevable}, {CA::HE}, {CA::Reglee}, {CA::LettreType}, {CA::Echeance},        \
      {CA::Selection}, Bourrage(3), {CA::SMSType}, {CA::SelectionSMS}, {CA::MarqueImport}
inline constexpr TPlaceFichier PLACES_ABSENCE_V8[] = {PLACES_COMMUNES_ABSENCE, Bourrage(6)};
inline constexpr TPlaceFichier PLACES_ABSENCE[] = {PLACES_COMMUNES_ABSENCE, Bourrage(2),  {CA::Professeur},
                                                   {CA::LettreType2},       {CA::Selection2}, Bourrage(3)};
#undef PLACES_COMMUNES_ABSENCE
inline constexpr TDispositionFichier DISPOSITIONS_ABSENCE[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 64, .Places = PLACES_ABSENCE_V8},
    {.Taille = TAILLE_FICHIER_ABSENCE, .Places = PLACES_ABSENCE}};
inline constexpr TCleTable CLES_ABSENCE[] = {
    {true,
     {KORVALE_SEGMENT(TArticleAbsence, Eleve, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleAbsence, PlaceDebut, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TArticleAbsence, PlaceFin, ComparerCardinaux)}}};
inline constexpr int32_t CLE_ELEVE_DEBUT = 2;

void InitialiserOctetsAbsence(uint8_t* article) { reinterpret_cast<TArticleAbsence*>(article)->HE = 1; }

// A selective read keeps only the absences that name a student on file.
bool GarderAbsenceLue(const uint8_t*, const TLectureArticleFichier& lecture) {
  return !EstLectureSelective() || octets_le::LireU32(lecture.Fichier + 12) != 0;
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_ABSENCE = {.Extension = ".ABE",
                                                          .Code = 63,
                                                          .Compteur = 61,
                                                          .Famille = 0x41,
                                                          .TailleMemoire = sizeof(TArticleAbsence),
                                                          .Champs = CA::CHAMPS,
                                                          .Dispositions = DISPOSITIONS_ABSENCE,
                                                          .Cles = CLES_ABSENCE,
                                                          .Initialiser = InitialiserOctetsAbsence,
                                                          .CreerParDefaut = [] {},  // a base starts without absences
                                                          .GarderMonoFichier = GarderAbsenceLue};
static_assert(EstDescriptionValide(DESCRIPTION_ABSENCE));

namespace {
void SupprimerAbsencesEleve(uint32_t eleve) {
  TableAbsence().ParcourirNumeros(AbsencesDeEleve(eleve), SupprimerAbsenceCourante);
}

void ImporterAbsenceOctets(const uint8_t* article, uint32_t identifiant, TImportateurAutreBase& importateur) {
  ImporterAbsence(*reinterpret_cast<const TArticleAbsence*>(article), identifiant, importateur);
}
}  // namespace

TCrochetsAbsence& CrochetsAbsence() {
  static TCrochetsAbsence crochets;
  return crochets;
}

void InitialiserAbsence() {
  InitialiserMotifAbsence();
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_ABSENCE);
  t.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                [](TFlux& flux, int32_t nombre, const TypeVersion& version) {
                                  PasserArticlesMonoFichier(
                                      flux, nombre, TableAbsence().DispositionMonoFichierDeVersion(version).Taille, true);
                                });
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorAbsence",
                                                     [](uint32_t eleve, bool) { SupprimerAbsencesEleve(eleve); });
  ImportsAutreBase().Installer(".ABE", "KorAbsence", ImporterAbsenceOctets);
}

TTableDomaine& TableAbsence() { return TableDomaineEnregistree(DESCRIPTION_ABSENCE, InitialiserAbsence); }
TArticleAbsence& AbsenceCourante() { return ArticleDe<TArticleAbsence>(TableAbsence()); }

void InitialiserArticleAbsence(TArticleAbsence& article) {
  TableAbsence().InitialiserArticle(reinterpret_cast<uint8_t*>(&article));
}
bool RechercherAbsence(uint32_t ident) { return TableAbsence().RechercherParIdent(ident); }
uint32_t DonnerNombreAbsences() { return TableAbsence().Nombre(); }
uint32_t DonnerNumeroAbsence(uint32_t numero) { return TableAbsence().DonnerIdent(numero); }
uint32_t DonnerReferenceAbsence(uint32_t ident) { return TableAbsence().DonnerReference(ident); }
bool LireAbsence(uint32_t numero) { return TableAbsence().SurReference(numero, [] { return true; }); }

bool ModifierDemiJourneesAbsence(int32_t demiJournees) {
  return TableAbsence().ModifierChamp(CA::DemiJournees, &demiJournees, 0x0203);
}

bool CreerAbsenceDepuisArticle(const TArticleAbsence& article) { return TableAbsence().Creer(OctetsArticle(article)); }

bool SupprimerAbsenceCourante() {
  if (CrochetsAbsence().SupprimerAbsence)
    CrochetsAbsence().SupprimerAbsence();
  else
    TableAbsence().Supprimer();
  return false;
}

std::vector<uint32_t> AbsencesDeEleve(uint32_t eleve) {
  return NumerosParChamp(TableAbsence(), CLE_ELEVE_DEBUT, &TArticleAbsence::Eleve, eleve);
}

bool ParcourirAbsences(const std::function<bool()>& traitement) { return TableAbsence().Parcourir(traitement, 1); }

void ImporterAbsence(const TArticleAbsence& autre, uint32_t identifiant, TImportateurAutreBase& importateur) {
  TTableDomaine& t = TableAbsence();
  const TTranslateurCle& translateur = importateur.Translateur;
  if (t.Xi() == nullptr || autre.Eleve == 0) return;
  TArticleAbsence a = autre;
  a.Eleve = TraduireReferenceImport(translateur, ".ELE", autre.Eleve);
  if (a.Eleve == 0) return;
  a.Motif = TraduireReferenceImport(translateur, ".MOS", autre.Motif);
  a.LettreType = TraduireReferenceImport(translateur, ".LTY", autre.LettreType);
  a.LettreType2 = TraduireReferenceImport(translateur, ".LTY", autre.LettreType2);
  a.SMSType = TraduireReferenceImport(translateur, ".STY", autre.SMSType);
  a.Professeur = TraduireReferenceImport(translateur, ".PRO", autre.Professeur);
  // The student's absences that the imported one overlaps give way (an open end is the last place).
  std::vector<uint32_t> chevauchees;
  for (uint32_t numero : AbsencesDeEleve(a.Eleve)) {
    const TArticleAbsence existante = CopieArticle<TArticleAbsence>(t, numero);
    if (existante.PlaceDebut <= a.PlaceFin && existante.PlaceFin >= a.PlaceDebut) chevauchees.push_back(numero);
  }
  t.ParcourirNumeros(chevauchees, SupprimerAbsenceCourante);
  if (!CreerAbsenceDepuisArticle(a)) return;
  if (a.PlaceFin == PLACE_ABSENCE_OUVERTE) importateur.AbsencesOuvertes.push_back(t.NumeroCourant());
  importateur.Translateur.AjouterTraduction(".ABE", identifiant, t.NumeroCourant());
}

}  // namespace korvale
