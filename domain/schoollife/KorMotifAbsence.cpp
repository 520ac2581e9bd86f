#include "domain/schoollife/KorMotifAbsence.h"

#include <set>
#include <vector>

#include "domain/schoollife/KorAbsence.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/structure/KorCours.h"
#include "foundation/text/TranslateurCle.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_MOTIF_ABSENCE(X)                                                                          \
  X(Ident, champ::Valeur) X(Code, champ::Texte) X(Libelle, champ::Texte) X(Couleur, champ::Valeur)       \
  X(Sante, champ::Valeur) X(Recevable, champ::Valeur) X(HE, champ::Valeur)                                 \
  X(LettreType, champ::Reference(".LTY")) X(Disp, champ::Valeur) X(SMSType, champ::Reference(".STY"))
KORVALE_CHAMPS_TABLE(ChampMotifAbsence, TArticleMotifAbsence, CHAMPS_MOTIF_ABSENCE)
#undef CHAMPS_MOTIF_ABSENCE

namespace {
namespace CM = ChampMotifAbsence;

inline constexpr TPlaceFichier PLACES_MOTIF_ABSENCE[] = {
    {CM::Ident},     {CM::Code},       {CM::Libelle}, {CM::Couleur}, {CM::Sante},    {CM::Recevable},
    {CM::HE},        Bourrage(1),      {CM::LettreType}, {CM::Disp},  Bourrage(3),    {CM::SMSType}};
inline constexpr TDispositionFichier DISPOSITIONS_MOTIF_ABSENCE[] = {{.Taille = 56, .Places = PLACES_MOTIF_ABSENCE}};
inline constexpr TCleTable CLES_MOTIF_ABSENCE[] = {
    {true, {KORVALE_SEGMENT(TArticleMotifAbsence, Libelle, ComparerChainesSansCasse)}}};

// The older mono-file layout: the ident and a name of 15 characters; the rest is made up.
bool CompleterMotifAncienFormat(const uint8_t*, uint8_t* memoire) {
  auto& a = *reinterpret_cast<TArticleMotifAbsence*>(memoire);
  a.Code.Ecrire(a.Libelle.Lire().substr(0, 2));
  a.Couleur = 0x0000FFFF;
  a.Recevable = 1;
  a.HE = 1;
  return true;
}
inline constexpr TPlaceFichier PLACES_MOTIF_ANCIEN_FORMAT[] = {{CM::Ident}, {CM::Libelle, 16}};
inline constexpr TDispositionFichier DISPOSITIONS_MOTIF_ANCIEN_FORMAT[] = {
    {.Taille = 20, .Places = PLACES_MOTIF_ANCIEN_FORMAT, .Completer = CompleterMotifAncienFormat}};

// 0x0100: the name as a length byte and its characters. 0x0201 / 0x0203: a letter or SMS type
// ident, one that names nothing clearing the field.
inline constexpr TChampRequete LU_CREATION_MOTIF_ABSENCE[] = {lu::TexteCompte()};
inline constexpr TChampRequete LU_LETTRE_TYPE[] = {lu::Reference(".LTY")};
inline constexpr TChampRequete LU_SMS_TYPE[] = {lu::Reference(".STY")};
inline constexpr TRequeteTable REQUETES_MOTIF_ABSENCE[] = {
    {0x0100, LU_CREATION_MOTIF_ABSENCE, [](TContexteRequete& r) { return CreerMotifAbsence(r.Texte(0)); }},
    {0x0201, LU_LETTRE_TYPE, [](TContexteRequete& r) { return ModifierLettreTypeMotifAbsence(r.Reference(0)); },
     TFormeRequete::Parametre},
    {0x0202, lu::UN_OCTET, [](TContexteRequete& r) { return ModifierDispMotifAbsence(r.U8(0)); },
     TFormeRequete::Parametre},
    {0x0203, LU_SMS_TYPE, [](TContexteRequete& r) { return ModifierSMSTypeMotifAbsence(r.Reference(0)); },
     TFormeRequete::Parametre},
    {0x0301, {}, Refuser},
};

// The defaults, in ident order; the i-th takes colour i mod 12.
struct TMotifParDefaut {
  const char* Code;
  const char* Libelle;
  uint8_t Sante, Recevable, HE;
};
inline constexpr TMotifParDefaut MOTIFS_PAR_DEFAUT[NOMBRE_MOTIFS_ABSENCE_PAR_DEFAUT] = {
    {"99", "INFIRMERIE", 1, 1, 0},
    {"MA", "MALADIE AVEC CERTIFICAT", 1, 1, 1},
    {"ML", "MALADIE SANS CERTIFICAT", 1, 1, 1},
    {"RM", "RDV MEDICAL EXTERIEUR", 1, 1, 1},
    {"VM", "VISITE MEDICALE", 1, 1, 0},
    {"CA", "CONVOCATION ADMINISTRATIV", 0, 1, 0},
    {"DI", "DIVERS", 0, 1, 1},
    {"ET", "EXCLUSION TEMPORAIRE", 0, 1, 1},
    {"TR", "PROBLEME DE TRANSPORT", 0, 1, 1},
    {"RF", "RAISON FAMILIALE", 0, 1, 1},
    {"RA", "RDV ASSISTANTE SOCIALE", 0, 1, 0},
    {"RC", "RDV COP", 0, 1, 0},
    {"RE", "REUNION (AUTRE)", 0, 1, 1},
    {"RD", "REUNION DELEGUES", 0, 1, 0},
    {"RF", "REUNION FSE", 0, 1, 0},
    {"SE", "SANS EXCUSES", 0, 0, 1},
    {"SS", "SORTIE SCOLAIRE OU PEDAGO", 0, 1, 1},
    {"ST", "STAGE EN ENTREPRISE", 0, 1, 1},
};
// Aqua, fuchsia, blue, yellow, lime, red, teal, purple, navy, green, olive, maroon (0x00BBGGRR).
inline constexpr uint32_t COULEURS_MOTIFS[12] = {0x00FFFF00, 0x00FF00FF, 0x00FF0000, 0x0000FFFF,
                                                 0x0000FF00, 0x000000FF, 0x00808000, 0x00800080,
                                                 0x00800000, 0x00008000, 0x00008080, 0x00000080};

void CreerMotifsParDefautDansBrackets() {
  if (TableMotifAbsence().Nombre() != 0) return;
  for (size_t i = 0; i < std::size(MOTIFS_PAR_DEFAUT); ++i) {
    const TMotifParDefaut& m = MOTIFS_PAR_DEFAUT[i];
    if (!CreerMotifAbsence(m.Libelle)) continue;
    TArticleMotifAbsence a = MotifAbsenceCourant();
    a.Code.Ecrire(m.Code);
    a.Couleur = COULEURS_MOTIFS[i % std::size(COULEURS_MOTIFS)];
    a.Sante = m.Sante;
    a.Recevable = m.Recevable;
    a.HE = m.HE;
    ModifierMotifAbsence(a);
  }
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_MOTIF_ABSENCE = {.Extension = ".MOS",
                                                                .Code = 62,
                                                                .Compteur = 62,
                                                                .Famille = 0x40,
                                                                .TailleMemoire = sizeof(TArticleMotifAbsence),
                                                                .Champs = CM::CHAMPS,
                                                                .Dispositions = DISPOSITIONS_MOTIF_ABSENCE,
                                                                .Cles = CLES_MOTIF_ABSENCE,
                                                                .CreerParDefaut = CreerMotifsParDefautDansBrackets,
                                                                .Requetes = REQUETES_MOTIF_ABSENCE};
static_assert(EstDescriptionValide(DESCRIPTION_MOTIF_ABSENCE));

namespace {
// The absences of the current reason get their report-card half-days again: 0 under `DISP`,
// else what the absences' computation gives.
void RecalculerAbsencesDuMotif() {
  const uint32_t motif = TableMotifAbsence().NumeroCourant();
  const bool disp = MotifAbsenceCourant().Disp != 0;
  if (!disp && !CrochetsAbsence().DemiJourneesBulletin) return;
  TableAbsence().Parcourir(
      [&] {
        if (AbsenceCourante().Motif != motif) return false;
        const int32_t valeur = disp ? 0 : CrochetsAbsence().DemiJourneesBulletin();
        if (valeur != AbsenceCourante().DemiJournees) ModifierDemiJourneesAbsence(valeur);
        return false;
      },
      1);
}

void ImporterMotifAbsenceOctets(const uint8_t* article, uint32_t identifiant, TImportateurAutreBase& importateur) {
  ImporterMotifAbsence(*reinterpret_cast<const TArticleMotifAbsence*>(article), identifiant, importateur);
}
}  // namespace

TCrochetsMotifAbsence& CrochetsMotifAbsence() {
  static TCrochetsMotifAbsence crochets;
  return crochets;
}

void InitialiserMotifAbsence() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_MOTIF_ABSENCE);
  // A deleted reason's record number goes to the next reason created: its absences lose it now.
  t.DefinirCascadeSuppression([] {
    const uint32_t motif = TableMotifAbsence().NumeroCourant();
    EffacerReferencesVers(".MOS", motif);
    CrochetsMotifAbsence().RetirerDesFiltres.Executer(motif);
  });
  t.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                [](TFlux& flux, int32_t nombre, const TypeVersion&) {
                                  PasserArticlesMonoFichier(flux, nombre, 56, true);
                                });
  ImportsAutreBase().Installer(".MOS", "KorMotifAbsence", ImporterMotifAbsenceOctets);
}

TTableDomaine& TableMotifAbsence() { return TableDomaineEnregistree(DESCRIPTION_MOTIF_ABSENCE, InitialiserMotifAbsence); }
TArticleMotifAbsence& MotifAbsenceCourant() { return ArticleDe<TArticleMotifAbsence>(TableMotifAbsence()); }

bool RechercherMotifAbsence(uint32_t ident) { return TableMotifAbsence().RechercherParIdent(ident); }
uint32_t DonnerNombreMotifsAbsence() { return TableMotifAbsence().Nombre(); }
void CreerMotifsAbsenceParDefaut() { TableMotifAbsence().CreerParDefaut(); }

bool CreerMotifAbsence(std::string_view libelle) {
  TArticleMotifAbsence a{};
  a.Libelle.Ecrire(libelle);
  if (!TableMotifAbsence().Creer(OctetsArticle(a))) return false;
  CrochetsMotifAbsence().AjouterAuxFiltres.Executer(TableMotifAbsence().NumeroCourant());
  return true;
}

bool ModifierMotifAbsence(const TArticleMotifAbsence& article) {
  return TableMotifAbsence().ModifierArticle(OctetsArticle(article));
}
bool ModifierLettreTypeMotifAbsence(uint32_t lettreType) {
  return TableMotifAbsence().ModifierChamp(CM::LettreType, &lettreType, 0x0201);
}
bool ModifierDispMotifAbsence(uint8_t disp) {
  if (!TableMotifAbsence().ModifierChamp(CM::Disp, &disp, 0x0202)) return false;
  RecalculerAbsencesDuMotif();
  return true;
}
bool ModifierSMSTypeMotifAbsence(uint32_t smsType) {
  return TableMotifAbsence().ModifierChamp(CM::SMSType, &smsType, 0x0203);
}

bool SupprimerMotifAbsence() { return TableMotifAbsence().Supprimer(); }
bool SupprimerMotifAbsenceNumero(uint32_t numero) {
  return TableMotifAbsence().SurReference(numero, [] { return SupprimerMotifAbsence(), true; });
}

bool ParcourirMotifsAbsence(const std::function<bool()>& traitement) {
  return TableMotifAbsence().Parcourir(traitement, 0);
}

// ---------------------------------------------------------------- queries

bool EstMotifAbsenceUtilise() { return EstMotifAbsenceEmploye(TableMotifAbsence().NumeroCourant()); }

bool EstMotifAbsenceEmploye(uint32_t numero) {
  if (numero != 0 && !TableMotifAbsence().Existe(numero)) return false;
  if (TableAbsence().Xi() == nullptr) return false;
  return TableAbsence().Parcourir([numero] { return AbsenceCourante().Motif == numero; });
}

uint32_t DonnerPremierMotifAbsenceEmploye(const TListeNumeros& liste, bool& trouve) {
  for (uint32_t i = 0; i < liste.nombre; ++i)
    if (EstMotifAbsenceEmploye(liste.valeurs[i])) {
      trouve = true;
      return liste.valeurs[i];
    }
  trouve = false;
  return 0;
}

uint32_t CompterMotifsAbsenceEmployes() {
  std::set<uint32_t> motifs;  // 0 among them: the absences without reason, one more
  if (TableAbsence().Xi() != nullptr)
    TableAbsence().Parcourir([&motifs] {
      motifs.insert(AbsenceCourante().Motif);
      return false;
    });
  return static_cast<uint32_t>(motifs.size());
}

uint32_t CompterMotifsAbsenceEmployesDeListe(const TListeNumeros& liste) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < liste.nombre; ++i) n += EstMotifAbsenceEmploye(liste.valeurs[i]) ? 1 : 0;
  return n;
}

uint8_t DonnerDispMotifAbsence(uint32_t numero) {
  return CopieArticle<TArticleMotifAbsence>(TableMotifAbsence(), numero).Disp;
}
std::string DonnerLibelleMotifAbsence(uint32_t numero) {
  return CopieArticle<TArticleMotifAbsence>(TableMotifAbsence(), numero).Libelle.Lire();
}
uint32_t DonnerNumeroMotifAbsence(uint32_t numero) { return TableMotifAbsence().DonnerIdent(numero); }

// ---------------------------------------------------------------- older layout and import

void LireMotifsAbsenceAncienFormatDepuisFlux(TFlux& flux, int32_t nombre) {
  if (EstModeFichierProfesseur()) {
    PasserArticlesMonoFichier(flux, nombre, 20, true);
    return;
  }
  TTableDomaine& t = TableMotifAbsence();
  t.FormeMonoFichier(DISPOSITIONS_MOTIF_ANCIEN_FORMAT).Lire(flux, nombre, TypeVersion{});
  t.MettreAJourCompteur();
}

void ImporterMotifAbsence(const TArticleMotifAbsence& autre, uint32_t identifiant, TImportateurAutreBase& importateur) {
  TTableDomaine& t = TableMotifAbsence();
  if (t.Xi() == nullptr) return;
  TArticleMotifAbsence a = autre;
  a.LettreType = TraduireReferenceImport(importateur.Translateur, ".LTY", autre.LettreType);
  a.SMSType = TraduireReferenceImport(importateur.Translateur, ".STY", autre.SMSType);
  TArticleMotifAbsence modele{};
  modele.Libelle = autre.Libelle;
  bool cree = false;
  if (!t.Rechercher(2, OctetsArticle(modele))) {
    if (!CreerMotifAbsence(autre.Libelle.Lire())) return;
    cree = true;
  }
  if (importateur.Forme != TFormeImportateur::AbsencesRetards || cree) ModifierMotifAbsence(a);
  importateur.Translateur.AjouterTraduction(".MOS", identifiant, t.NumeroCourant());
}

}  // namespace korvale
