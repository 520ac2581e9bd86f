/*
 * Describes the lateness reasons to the table engine, with their requests, default rows and
 * import, along the same lines as the absence reasons but without flags or anything to recompute.
 * Requests and defaults go through `CreerMotifRetard` and the modifying functions, so a reason
 * created either way is announced to the selections. Usage questions are answered by shared
 * helpers that look for the reason's number in the lateness records. `InitialiserMotifRetard`
 * registers the table, its deletion cascade and its importer.
 */
#include "domain/schoollife/KorMotifRetard.h"

#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/MotifsCommuns.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/structure/KorCours.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_MOTIF_RETARD(X)                                                                      \
  X(Ident, champ::Valeur) X(Code, champ::Texte) X(Libelle, champ::Texte) X(Couleur, champ::Valeur) \
  X(LettreType, champ::Reference(".LTY").Effacer()) X(SMSType, champ::Reference(".STY").Effacer())
KORVALE_CHAMPS_TABLE(ChampMotifRetard, TArticleMotifRetard, CHAMPS_MOTIF_RETARD)
#undef CHAMPS_MOTIF_RETARD

namespace {
namespace CMR = ChampMotifRetard;

inline constexpr TDispositionFichier DISPOSITIONS_MOTIF_RETARD[] = {{.Taille = TAILLE_FICHIER_MOTIF_RETARD}};
// The comparison ignores case, so "Divers" and "DIVERS" count as the same name.
inline constexpr TCleTable CLES_MOTIF_RETARD[] = {
    {true, {KORVALE_SEGMENT(TArticleMotifRetard, Libelle, ComparerChainesSansCasse)}}};
// The lateness name their reason in their record.
inline constexpr TUsageMotifs USAGE_MOTIFS_RETARD{".MOR", ".RET", offsetof(TArticleRetard, Motif)};

inline constexpr TChampRequete LU_LETTRE_TYPE_RETARD[] = {lu::Reference(".LTY")};
inline constexpr TChampRequete LU_SMS_TYPE_RETARD[] = {lu::Reference(".STY")};
// The SMS type keeps code 0x0203, as for the absence reasons, and 0x0202, which sets `Disp` there,
// has no row here.
inline constexpr TRequeteTable REQUETES_MOTIF_RETARD[] = {
    {0x0100, lu::UN_TEXTE_COMPTE, [](TContexteRequete& r) { return CreerMotifRetard(r.Texte(0)); }},
    {0x0201, LU_LETTRE_TYPE_RETARD, [](TContexteRequete& r) { return ModifierLettreTypeMotifRetard(r.Reference(0)); },
     TFormeRequete::Parametre},
    {0x0203, LU_SMS_TYPE_RETARD, [](TContexteRequete& r) { return ModifierSMSTypeMotifRetard(r.Reference(0)); },
     TFormeRequete::Parametre},
    {0x0301, {}, Refuser},
};

struct TMotifRetardParDefaut {
  const char* Code;
  const char* Libelle;
};
// The names must differ from one another, since the name is the key; the codes need not, and "RF"
// stands for both "RAISONS FAMILIALES" and "REUNION FSE". Looking a reason up by its code would
// therefore be ambiguous.
inline constexpr TMotifRetardParDefaut MOTIFS_RETARD_PAR_DEFAUT[NOMBRE_MOTIFS_RETARD_PAR_DEFAUT] = {
    {"CA", "CONVOCATION ADMINISTRATIVE"}, {"DI", "DIVERS"},
    {"PR", "PROBLEME DE REVEIL"},         {"TR", "PROBLEME DE TRANSPORT"},
    {"RF", "RAISONS FAMILIALES"},         {"RA", "RDV ASSISTANTE SOCIALE"},
    {"RC", "RDV COP"},                    {"MS", "RDV MEDECIN SCOLAIRE"},
    {"RM", "RDV MEDICAL EXTERIEUR"},      {"RE", "REUNION (AUTRE)"},
    {"RD", "REUNION DELEGUE"},            {"RF", "REUNION FSE"},
    {"SE", "SANS EXCUSES"},
};

void CreerMotifsRetardParDefautDansBrackets() {
  // The last argument is empty because a default row holds nothing beyond the code and name, which
  // the shared helper handles for both kinds of reason.
  CreerMotifsParDefaut<TArticleMotifRetard>(TableMotifRetard(), MOTIFS_RETARD_PAR_DEFAUT, CreerMotifRetard,
                                            ModifierMotifRetard, [](TArticleMotifRetard&, const TMotifRetardParDefaut&) {});
}
}  // namespace

// The table code (65) and the counter word (67) are different numbers here, whereas the absence
// reasons use 62 for both, so one cannot stand in for the other.
inline constexpr TDescriptionTable DESCRIPTION_MOTIF_RETARD = {.Extension = ".MOR",
                                                               .Code = 65,
                                                               .Compteur = 67,
                                                               .Famille = 0x43,
                                                               .TailleMemoire = sizeof(TArticleMotifRetard),
                                                               .Champs = CMR::CHAMPS,
                                                               .Dispositions = DISPOSITIONS_MOTIF_RETARD,
                                                               .Cles = CLES_MOTIF_RETARD,
                                                               .CreerParDefaut = CreerMotifsRetardParDefautDansBrackets,
                                                               .Requetes = REQUETES_MOTIF_RETARD,
                                                               .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_MOTIF_RETARD));

void InitialiserMotifRetard() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_MOTIF_RETARD);
  // A deleted reason leaves the selections (its lateness lose it by their field's rule).
  t.DefinirCascadeSuppression([] {
    // The cascade finds the reason being deleted through the current position. Its number is taken
    // before either hook runs, and the records that name it are cleared before the selections drop
    // it.
    const uint32_t motif = TableMotifRetard().NumeroCourant();
    CrochetsMotifRetard().MotifSupprime.Executer(motif);
    CrochetsMotifRetard().RetirerDesSelections.Executer(motif);
  });
  ImportsAutreBase().Installer(".MOR", "KorMotifRetard", ImporterMotifRetard);
}

KORVALE_DEFINIR_ALIAS(ALIAS_MOTIF_RETARD, TableMotifRetard, DESCRIPTION_MOTIF_RETARD, CMR)

bool CreerMotifRetard(std::string_view libelle) {
  TArticleMotifRetard a{};
  // The cut to 28 characters comes before the key is checked, so two long names that differ only
  // after the 28th character count as duplicates and the second is refused.
  a.Libelle.Ecrire(libelle.substr(0, 28));
  if (!TableMotifRetard().Creer(OctetsArticle(a))) return false;
  // Reached only when the record was stored; a refused duplicate returns false above without
  // touching the selections.
  CrochetsMotifRetard().AjouterAuxSelections.Executer(TableMotifRetard().NumeroCourant());
  return true;
}

// The value passed is a record number in ".LTY", not an ident: the request row reads it with
// `lu::Reference`, and a direct caller must supply the same kind of number.
bool ModifierLettreTypeMotifRetard(uint32_t lettreType) {
  return TableMotifRetard().ModifierChamp(CMR::LettreType, &lettreType, 0x0201);
}
bool ModifierSMSTypeMotifRetard(uint32_t smsType) {
  return TableMotifRetard().ModifierChamp(CMR::SMSType, &smsType, 0x0203);
}

// This one takes the current reason, while `EstMotifRetardUtilise` takes a number and leaves the
// current reason out of it.
bool EstMotifRetardCourantUtilise() { return EstMotifRetardUtilise(TableMotifRetard().NumeroCourant()); }
bool EstMotifRetardUtilise(uint32_t numero) { return EstMotifEmploye(USAGE_MOTIFS_RETARD, numero); }
uint32_t CompterMotifsRetardUtilises() { return CompterMotifsEmployes(USAGE_MOTIFS_RETARD); }
uint32_t CompterMotifsRetardUtilisesDansListe(const TListeNumeros& liste) {
  return CompterMotifsEmployesDeListe(USAGE_MOTIFS_RETARD, liste);
}
// `trouve` is the caller's variable, passed by reference and filled by the shared helper; test it
// before using the returned number.
uint32_t DonnerPremierMotifRetardUtilise(const TListeNumeros& liste, bool& trouve) {
  return DonnerPremierMotifEmploye(USAGE_MOTIFS_RETARD, liste, trouve);
}

void ImporterMotifRetard(const TArticleMotifRetard& autre, uint32_t identifiant, TImportateurAutreBase& importateur) {
  // The two functions passed here let the shared import create a missing reason or write over one,
  // and a created reason is announced to the selections as usual.
  ImporterMotif(TableMotifRetard(), autre, identifiant, importateur, CreerMotifRetard, ModifierMotifRetard);
}

}  // namespace korvale
