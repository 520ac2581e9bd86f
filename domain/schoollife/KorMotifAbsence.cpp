/*
 * Describes the absence reasons to the table engine, with their requests, default rows, older file
 * layout and import, and keeps the absences and display filters in step with them. A request
 * reaches a lambda that calls the matching public function, which writes through the table and
 * then does the follow-up work: a creation tells the filters, a change of `Disp` recomputes
 * absences. Most of the logic shared with the lateness reasons sits in common helpers, to which
 * this code passes its table, its functions and `USAGE_MOTIFS_ABSENCE`. The modifying functions
 * work on the current reason, so one must be selected before they are called.
 */
#include "domain/schoollife/KorMotifAbsence.h"

#include <vector>

#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/MotifsCommuns.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/structure/KorCours.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_MOTIF_ABSENCE(X)                                                                          \
  X(Ident, champ::Valeur) X(Code, champ::Texte) X(Libelle, champ::Texte) X(Couleur, champ::Valeur)       \
  X(Sante, champ::Valeur) X(Recevable, champ::Valeur) X(HE, champ::Valeur)                                 \
  X(LettreType, champ::Reference(".LTY").Effacer()) X(Disp, champ::Valeur) X(SMSType, champ::Reference(".STY").Effacer())
KORVALE_CHAMPS_TABLE(ChampMotifAbsence, TArticleMotifAbsence, CHAMPS_MOTIF_ABSENCE)
#undef CHAMPS_MOTIF_ABSENCE

namespace {
namespace CM = ChampMotifAbsence;

// The file record and the memory record are both 56 bytes but are not the same bytes. The file
// leaves out `Position` (4 bytes) and has 1 + 3 bytes of padding instead, which put `LettreType`
// at 44 and `SMSType` at 52; in memory they are at 47 and 52.
inline constexpr TPlaceFichier PLACES_MOTIF_ABSENCE[] = {
    {CM::Ident},     {CM::Code},       {CM::Libelle}, {CM::Couleur}, {CM::Sante},    {CM::Recevable},
    {CM::HE},        Bourrage(1),      {CM::LettreType}, {CM::Disp},  Bourrage(3),    {CM::SMSType}};
inline constexpr TDispositionFichier DISPOSITIONS_MOTIF_ABSENCE[] = {{.Taille = 56, .Places = PLACES_MOTIF_ABSENCE}};
// The absences name their reason at offset 16 of their record.
inline constexpr TUsageMotifs USAGE_MOTIFS_ABSENCE{".MOS", ".ABE", offsetof(TArticleAbsence, Motif)};
inline constexpr TCleTable CLES_MOTIF_ABSENCE[] = {
    {true, {KORVALE_SEGMENT(TArticleMotifAbsence, Libelle, ComparerChainesSansCasse)}}};

// The older mono-file layout: the ident and a name of 15 characters; the rest is made up.
bool CompleterMotifAncienFormat(const uint8_t*, uint8_t* memoire) {
  auto& a = *reinterpret_cast<TArticleMotifAbsence*>(memoire);
  // The name has already been read when this runs, so the code can be taken from it: "DIVERS"
  // gives "DI". A shorter name gives a shorter code, and an empty one an empty code.
  a.Code.Ecrire(a.Libelle.Lire().substr(0, 2));
  a.Couleur = 0x0000FFFF;
  a.Recevable = 1;
  a.HE = 1;
  return true;
}
// The 16 overrides the field's normal width of 29 bytes, and 4 + 16 makes the 20 bytes of the
// record.
inline constexpr TPlaceFichier PLACES_MOTIF_ANCIEN_FORMAT[] = {{CM::Ident}, {CM::Libelle, 16}};
inline constexpr TDispositionFichier DISPOSITIONS_MOTIF_ANCIEN_FORMAT[] = {
    {.Taille = 20, .Places = PLACES_MOTIF_ANCIEN_FORMAT, .Completer = CompleterMotifAncienFormat}};

// 0x0100: the name as a length byte and its characters. 0x0201 / 0x0203: a letter or SMS type
// ident, one that names nothing clearing the field.
inline constexpr TChampRequete LU_CREATION_MOTIF_ABSENCE[] = {lu::TexteCompte()};
inline constexpr TChampRequete LU_LETTRE_TYPE[] = {lu::Reference(".LTY")};
inline constexpr TChampRequete LU_SMS_TYPE[] = {lu::Reference(".STY")};
// The low half of the request code selects the row; with the family 0x40 from the descriptor,
// 0x0201 is request 0x80400201. The same low codes are passed again to `ModifierChamp` below, so
// the two places must agree.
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
// Row order matters, since it sets both ident and colour: "REUNION (AUTRE)" is at index 12, so it
// gets ident 13 and colour 0, the same as "INFIRMERIE". The array has a fixed size, so a row
// removed without lowering the constant would leave a last entry with null texts.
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
void CreerMotifsParDefautDansBrackets() {
  // `CreerMotifAbsence` stores only a name, so the other fields need a second write through
  // `ModifierMotifAbsence`. The lambda supplies just the three flags that lateness reasons do not
  // have.
  CreerMotifsParDefaut<TArticleMotifAbsence>(TableMotifAbsence(), MOTIFS_PAR_DEFAUT, CreerMotifAbsence,
                                             ModifierMotifAbsence, [](TArticleMotifAbsence& a, const TMotifParDefaut& m) {
                                               a.Sante = m.Sante;
                                               a.Recevable = m.Recevable;
                                               a.HE = m.HE;
                                             });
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
                                                                .Requetes = REQUETES_MOTIF_ABSENCE,
                                                                .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_MOTIF_ABSENCE));

namespace {
// The absences of the current reason get their report-card half-days again: 0 under `DISP`,
// else what the absences' computation gives.
void RecalculerAbsencesDuMotif() {
  const uint32_t motif = TableMotifAbsence().NumeroCourant();
  const bool disp = MotifAbsenceCourant().Disp != 0;
  // With `Disp` cleared and no computation installed there is no value to write, so the stored
  // half-days stay. With `Disp` set the hook is not needed, as the value is 0.
  if (!disp && !CrochetsAbsence().DemiJourneesBulletin) return;
  TableAbsence().Parcourir(
      [&] {
        if (AbsenceCourante().Motif != motif) return false;
        const int32_t valeur = disp ? 0 : CrochetsAbsence().DemiJourneesBulletin();
        // Only a differing value is written: under `Disp`, an absence holding 3 half-days goes to
        // 0 and one already at 0 is not touched. The callback returns false in every case because
        // true would end the walk before the remaining absences.
        if (valeur != AbsenceCourante().DemiJournees) ModifierDemiJourneesAbsence(valeur);
        return false;
      },
      1);
}

}  // namespace

void InitialiserMotifAbsence() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_MOTIF_ABSENCE);
  // A deleted reason leaves the filters (its absences lose it by their field's rule).
  t.DefinirCascadeSuppression([] {
    // The number is read once, before the hooks, so both receive the same reason even if a handler
    // moves the table's position.
    const uint32_t motif = TableMotifAbsence().NumeroCourant();
    CrochetsMotifAbsence().MotifSupprime.Executer(motif);
    CrochetsMotifAbsence().RetirerDesFiltres.Executer(motif);
  });
  ImportsAutreBase().Installer(".MOS", "KorMotifAbsence", ImporterMotifAbsence);
}

KORVALE_DEFINIR_ALIAS(ALIAS_MOTIF_ABSENCE, TableMotifAbsence, DESCRIPTION_MOTIF_ABSENCE, CM)

bool CreerMotifAbsence(std::string_view libelle) {
  TArticleMotifAbsence a{};
  a.Libelle.Ecrire(libelle);
  if (!TableMotifAbsence().Creer(OctetsArticle(a))) return false;
  // The creation leaves the new reason current, which is how its number is known here. A refused
  // name has already returned, so the filters hear only of reasons that exist.
  CrochetsMotifAbsence().AjouterAuxFiltres.Executer(TableMotifAbsence().NumeroCourant());
  return true;
}

bool ModifierLettreTypeMotifAbsence(uint32_t lettreType) {
  return TableMotifAbsence().ModifierChamp(CM::LettreType, &lettreType, 0x0201);
}
bool ModifierDispMotifAbsence(uint8_t disp) {
  if (!TableMotifAbsence().ModifierChamp(CM::Disp, &disp, 0x0202)) return false;
  // This must follow the field change, because the recomputation reads `Disp` back from the
  // current reason; run earlier, it would apply the old setting to the absences.
  RecalculerAbsencesDuMotif();
  return true;
}
bool ModifierSMSTypeMotifAbsence(uint32_t smsType) {
  return TableMotifAbsence().ModifierChamp(CM::SMSType, &smsType, 0x0203);
}

// ---------------------------------------------------------------- queries

bool EstMotifAbsenceUtilise() { return EstMotifAbsenceEmploye(TableMotifAbsence().NumeroCourant()); }

// Number 0 asks a different question, whether some absence has no reason. `EstMotifAbsenceUtilise`
// passes the current number on as it is, so it needs a current reason to mean what it says.
bool EstMotifAbsenceEmploye(uint32_t numero) { return EstMotifEmploye(USAGE_MOTIFS_ABSENCE, numero); }
uint32_t DonnerPremierMotifAbsenceEmploye(const TListeNumeros& liste, bool& trouve) {
  return DonnerPremierMotifEmploye(USAGE_MOTIFS_ABSENCE, liste, trouve);
}
uint32_t CompterMotifsAbsenceEmployes() { return CompterMotifsEmployes(USAGE_MOTIFS_ABSENCE); }
uint32_t CompterMotifsAbsenceEmployesDeListe(const TListeNumeros& liste) {
  return CompterMotifsEmployesDeListe(USAGE_MOTIFS_ABSENCE, liste);
}


// ---------------------------------------------------------------- older layout and import

void LireMotifsAbsenceAncienFormatDepuisFlux(TFlux& flux, int32_t nombre) {
  if (EstModeFichierProfesseur()) {
    // The records must still be read past, or whatever follows them in the stream would be read
    // from the wrong place. The 20 has to match `.Taille` in `DISPOSITIONS_MOTIF_ANCIEN_FORMAT`.
    PasserArticlesMonoFichier(flux, nombre, 20, true);
    return;
  }
  TTableDomaine& t = TableMotifAbsence();
  t.FormeMonoFichier(DISPOSITIONS_MOTIF_ANCIEN_FORMAT).Lire(flux, nombre, TypeVersion{});
  // The records bring their own idents, so the counter is brought up to them afterwards; otherwise
  // a later creation could be given an ident already loaded.
  t.MettreAJourCompteur();
}

void ImporterMotifAbsence(const TArticleMotifAbsence& autre, uint32_t identifiant, TImportateurAutreBase& importateur) {
  // Passing `CreerMotifAbsence` rather than a bare table creation means that a reason created by
  // an import also reaches the display filters.
  ImporterMotif(TableMotifAbsence(), autre, identifiant, importateur, CreerMotifAbsence, ModifierMotifAbsence);
}

}  // namespace korvale
