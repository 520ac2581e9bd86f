/*
 * Describes the internship follow-up table to the table engine and changes its records through
 * generated orders. The description ties together the memory record, the 48-byte file layout, the
 * keys, the verification rules and the trace text, and the alias macros build the ordinary
 * accessors from it. The order entity checks references before a write and removes the comment
 * text before a deletion. Start-up also installs hooks, so that internships can delete their
 * follow-ups and dossier subjects and places can ask whether one uses them. Much of the code acts
 * on the table's current record, so scans put the position back.
 */
#include "domain/orientation/internships/KorSuiviStage.h"

#include "domain/orders/OrdresKor_SuiviStage.h"
#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/orientation/internships/CrochetsStages.h"
#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/orientation/internships/KorStage.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/text/Traduction.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_SUIVI_STAGE)

namespace {
namespace CSVS = ChampSuiviStage;
using ASuivi = TArticleSuiviStage;
// Keys of CLES_SUIVI_STAGE are numbered from 2, so its third entry, internship then date, is key
// 4. Reordering that array means changing this number and ClePosition too.
constexpr int32_t CLE_SVS_STAGE_DATE = 4;

// The bytes must be in the 56-byte memory layout, not the 48-byte file one. The record is packed,
// so any address will do.
const ASuivi& SuiviDe(const uint8_t* a) { return *reinterpret_cast<const ASuivi*>(a); }

// Must also work on a record whose references are lost: the student and the internship are tested
// before they are read, and a missing one leaves its part of the trace empty or asks for company
// 0.
std::string TracerSuivi(const uint8_t* a) {
  const ASuivi& s = SuiviDe(a);
  const uint32_t entreprise =
      ExisteStage(s.NumeroStage) ? CopieArticle<TArticleStage>(TableStage(), s.NumeroStage).NumeroEntreprise : 0;
  return "Ident  = " + std::to_string(s.Ident) + ";Eleve = " +
         (ExisteEleve(s.NumeroEleve) ? DonnerNomEleveDeReference(s.NumeroEleve, 2) : std::string()) +
         ";Stage = " + DonnerRaisonSocialeEntrepriseDeReference(entreprise) +
         ";ObjetDossier = " + DonnerNomObjetDossier(s.NumeroObjetDossier) + ";";
}
// The two values that designate no letter-type record are accepted before the lookup: 0 for no
// letter and LETTRE_LIBRE_SUIVI_STAGE for a free one. Both the verification and the order checks
// use this test, so they agree on what is valid.
bool LettreTypeConnue(uint32_t lettre) {
  return lettre == 0 || lettre == LETTRE_LIBRE_SUIVI_STAGE || ExisteDansTableServie(".LTY", lettre);
}
bool LettreDuSuiviConnue(const uint8_t* a) { return LettreTypeConnue(SuiviDe(a).NumeroLettreType); }
bool SMSDuSuiviConnu(const uint8_t* a) { return ExisteDansTableServie(".STY", SuiviDe(a).NumeroSMSType); }
// The letter type needs its own check because a plain lookup would take the free-letter value for
// a lost reference and clear it. ZeroPerdu goes with the two required references, where an empty
// field is as bad as a dangling one.
constexpr TVerificateurTable VERIFICATEURS_SUIVI_STAGE[] = {
    {.Texte = "V\xE9rification SuiviStage : Perte r\xE9" "f\xE9rence eleve ", .Champ = CSVS::NumeroEleve,
     .Supprimer = &SupprimerVerifie<&SupprimerSuiviStage>, .ZeroPerdu = true},
    {.Texte = "V\xE9rification SuiviStage : Perte r\xE9" "f\xE9rence stage ", .Champ = CSVS::NumeroStage,
     .Supprimer = &SupprimerVerifie<&SupprimerSuiviStage>, .ZeroPerdu = true},
    {.Texte = "V\xE9rification SuiviStage : Perte r\xE9" "f\xE9rence ObjetDossier ", .Champ = CSVS::NumeroObjetDossier},
    {.Texte = "V\xE9rification SuiviStage : Perte r\xE9" "f\xE9rence LieuDossier ", .Champ = CSVS::NumeroLieuDossier,
     .GarderPerdue = true},
    {.Texte = "V\xE9rification SuiviStage : Perte r\xE9" "f\xE9rence LettreType ", .Champ = CSVS::NumeroLettreType,
     .Verifier = &LettreDuSuiviConnue},
    {.Texte = "V\xE9rification SuiviStage : Perte r\xE9" "f\xE9rence SMSType ", .Champ = CSVS::NumeroSMSType,
     .Verifier = &SMSDuSuiviConnu},
    {.Texte = "V\xE9rification SuiviStage : Perte r\xE9" "f\xE9rence MaitreDeStage ",
     .Champ = CSVS::NumeroMaitreDeStage}};

// The follow-ups matching `garder`, in record order.
std::vector<uint32_t> SuivisOu(const std::function<bool(const ASuivi&)>& garder) {
  TTableDomaine& table = TableSuiviStage();
  // `garder` is tested on the current record, so the scan moves the table; this guard gives the
  // caller its position back.
  TTableDomaine::TPosition position(table);
  return table.Numeros(0, [&] { return garder(SuiviStageCourant()); });
}
// A stored comment wins, even when its text is empty. The replacement sentence needs three things
// together: the "letter sent" subject, a letter type other than 0 and no comment number.
std::string CommentaireSuivi(const ASuivi& s) {
  std::string commentaire;
  if (s.NumeroCommentaire != 0) LireTexteLong(s.NumeroCommentaire, commentaire);
  if (s.NumeroObjetDossier != DonnerObjetDossierCourrierEnvoye() || s.NumeroLettreType == 0 || s.NumeroCommentaire != 0)
    return commentaire;
  // A free letter has no letter-type record, hence no label to quote, and takes its own sentence.
  if (s.NumeroLettreType == LETTRE_LIBRE_SUIVI_STAGE)
    return TraduireCleOuDefaut("KorSuiviStageCourrierLibreEnvoye", "Courrier libre envoy\xE9");
  // The label comes through a hook, which may not be installed; the sentence then quotes an empty
  // label.
  const auto& libelle = CrochetsStages().LibelleLettreType;
  return FormaterTexte(TraduireCleOuDefaut("KorSuiviStageCourrierEnvoye", "Courrier \"%s\" envoy\xE9"),
                       {libelle ? libelle(s.NumeroLettreType) : std::string()});
}
std::string DateSuivi(double date) {
  // Written as a negated comparison so that a NaN gives an empty text as well as zero and negative
  // dates.
  if (!(date > 0)) return {};
  const TDateDecodee d = DecoderDate(date);
  const std::string jour = (d.Jour < 10 ? "0" : "") + std::to_string(d.Jour);
  // Two digits are kept for the year: 2009 gives 9, which the return pads to "09", and day 5
  // likewise becomes "05".
  const std::string annee = std::to_string(d.Annee % 100);
  return jour + " " + DonnerNomMois(d.Mois, false) + " " + (annee.size() < 2 ? "0" : "") + annee;
}
}  // namespace

// Nine 4-byte fields and the 8-byte date make 44 bytes, and the padding brings them to 48. The
// order here is the order on file; Position and the two Libre areas exist in memory only.
inline constexpr TPlaceFichier PLACES_SUIVI_STAGE[] = {
    {CSVS::Ident},          {CSVS::NumeroEleve},       {CSVS::NumeroStage},   {CSVS::NumeroObjetDossier},
    {CSVS::Date},           {CSVS::NumeroLieuDossier}, {CSVS::NumeroCommentaire}, {CSVS::NumeroLettreType},
    {CSVS::NumeroSMSType},  {CSVS::NumeroMaitreDeStage}, Bourrage(4)};
inline constexpr TDispositionFichier DISPOSITIONS_SUIVI_STAGE[] = {{.Taille = 48, .Places = PLACES_SUIVI_STAGE}};
inline constexpr TCleTable CLES_SUIVI_STAGE[] = {
    {false, {KORVALE_SEGMENT(ASuivi, Position, ComparerEntiers)}},
    {false,
     {KORVALE_SEGMENT(ASuivi, NumeroEleve, ComparerCardinaux), KORVALE_SEGMENT(ASuivi, NumeroStage, ComparerCardinaux),
      KORVALE_SEGMENT(ASuivi, Date, ComparerReels)}},
    {false, {KORVALE_SEGMENT(ASuivi, NumeroStage, ComparerCardinaux), KORVALE_SEGMENT(ASuivi, Date, ComparerReels)}}};
inline constexpr TDescriptionTable DESCRIPTION_SUIVI_STAGE = {.Extension = ".SVS",
                                                             .Nom = "SUIVISTAGE",
                                                             .TailleMemoire = sizeof(ASuivi),
                                                             .Champs = CSVS::CHAMPS,
                                                             .Dispositions = DISPOSITIONS_SUIVI_STAGE,
                                                             .Cles = CLES_SUIVI_STAGE,
                                                             .ClePosition = 2 /* not the last key */,
                                                             .Depuis = {10, 0, 0, 0},
                                                             .Forme = TFormeDeclaration::Classe,
                                                             .Classe = "TNetSuiviStage",
                                                             .NumerotationAutomatique = true,
                                                             .Verificateurs = VERIFICATEURS_SUIVI_STAGE,
                                                             .TexteTrace = &TracerSuivi};
// An inconsistent description stops the build instead of failing at start-up.
static_assert(EstDescriptionValide(DESCRIPTION_SUIVI_STAGE));

// ---------------------------------------------------------------- the orders' own steps

void TEntiteSuiviStage::VerifierReferences(const uint8_t* modele) {
  // The first failing reference decides the result code, so the order of these tests is visible to
  // callers. Student, internship and subject are tested without an exemption for 0, which makes
  // them required.
  const ASuivi& s = SuiviDe(modele);
  if (!ExisteEleve(s.NumeroEleve)) LeverExceptionResultatParCode(44, s.NumeroEleve);
  if (!ExisteStage(s.NumeroStage)) LeverExceptionResultatParCode(128, s.NumeroStage);
  if (!EstObjetDossier(s.NumeroObjetDossier)) LeverExceptionResultatParCode(112, s.NumeroObjetDossier);
  // From here on 0 means "none" for the place, the master and the comment, and is let through
  // before the lookup.
  if (s.NumeroLieuDossier != 0 && !EstLieuDossier(s.NumeroLieuDossier))
    LeverExceptionResultatParCode(72, s.NumeroLieuDossier);
  if (!LettreTypeConnue(s.NumeroLettreType)) LeverExceptionResultatParCode(113, s.NumeroLettreType);
  if (!ExisteDansTableServie(".STY", s.NumeroSMSType)) LeverExceptionResultatParCode(114, s.NumeroSMSType);
  if (s.NumeroMaitreDeStage != 0 && !ExisteMaitreDeStage(s.NumeroMaitreDeStage))
    LeverExceptionResultatParCode(127, s.NumeroMaitreDeStage);
  if (s.NumeroCommentaire != 0 && !ExisteTexteLong(s.NumeroCommentaire))
    LeverExceptionResultatParCode(126, s.NumeroCommentaire);
}

void TEntiteSuiviStage::NettoyerAvantSuppression(const uint8_t* article) {
  // The text belongs to this follow-up alone, so it would stay behind without an owner if it were
  // not deleted here.
  if (const uint32_t texte = SuiviDe(article).NumeroCommentaire; texte != 0) SupprimerTexteLong(texte);
}

// ---------------------------------------------------------------- table

void InitialiserSuiviStage() {
  // The tables that follow-ups refer to are set up before the follow-up table itself is
  // registered.
  InitialiserStage();
  InitialiserMaitreDeStage();
  InitialiserTexteLong();
  InitialiserObjetDossier();
  InitialiserLieuDossier();
  EnregistrerTableDomaine(DESCRIPTION_SUIVI_STAGE);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_SUIVI_STAGE)
  // An internship's follow-ups go before it, with its deletion's genre.
  CrochetsStages().SupprimerDependantsStage.Enregistrer("KorSuiviStage", [](uint32_t stage, uint8_t genre) {
    // The list of follow-ups is complete before the first deletion, so removing records does not
    // disturb the search that found them.
    ordres_entite::ExecuterDependantsIci<TOrdreSupprimerTableauSuivisStage>(DonnerSuivisDuStage(stage), genre,
                                                                            [](TSerializable&) {});
  });
  // The dossier subjects and places in use by a follow-up.
  CrochetsDossier().ObjetDossierDeSuiviStage.Installer("KorSuiviStage", [](uint32_t objet) {
    // Answering true at the first follow-up stops the walk, so the result simply says whether one
    // uses the subject. With no table open the answer is false.
    return ParcourirSuivisStageDeObjetDossier(objet, [] { return true; });
  });
  CrochetsDossier().LieuDossierDeSuiviStage.Installer("KorSuiviStage", [](uint32_t lieu) {
    return ParcourirSuivisStageDeLieuDossier(lieu, [] { return true; });
  });
}

// Defines the routines listed in ALIAS_SUIVI_STAGE, such as ExisteSuiviStage and
// DonnerSuivisDuStage. Look in that list when a function has no written body.
KORVALE_DEFINIR_ALIAS(ALIAS_SUIVI_STAGE, TableSuiviStage, DESCRIPTION_SUIVI_STAGE, CSVS)

bool ParcourirSuivisStageDeObjetDossier(uint32_t objet, const std::function<bool()>& traitement) {
  if (TableSuiviStage().Xi() == nullptr) return false;
  // The matching numbers are gathered first and walked afterwards, so `traitement` never runs
  // inside the filtering scan.
  return TableSuiviStage().ParcourirNumeros(SuivisOu([objet](const ASuivi& s) { return s.NumeroObjetDossier == objet; }),
                                            traitement);
}
bool ParcourirSuivisStageDeLieuDossier(uint32_t lieu, const std::function<bool()>& traitement) {
  if (TableSuiviStage().Xi() == nullptr) return false;
  return TableSuiviStage().ParcourirNumeros(SuivisOu([lieu](const ASuivi& s) { return s.NumeroLieuDossier == lieu; }),
                                            traitement);
}
int32_t DonnerCouleurSuiviStage(uint32_t numero) {
  // Existence is tested before the subject is read; an unknown number gets white.
  return ExisteSuiviStage(numero) ? DonnerCouleurObjetDossier(DonnerObjetDossierSuiviStage(numero)) : 0xFFFFFF;
}
std::string DonnerCommentaireSuiviStage() { return CommentaireSuivi(SuiviStageCourant()); }
KORVALE_DEFINIR_ALIAS(ALIAS_SUIVI_STAGE_LECTURES, TableSuiviStage, DESCRIPTION_SUIVI_STAGE, CSVS)

// ---------------------------------------------------------------- through the orders

bool CreerSuiviStage(uint32_t eleve, uint32_t stage, uint32_t objetDossier, double date, uint8_t genre,
                     IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerSuiviStage>(genre);
  // The parameter numbers must match those the generated order reads: 2 student, 3 internship, 4
  // subject, 5 date.
  ordre->EcrireParametreCardinal(2, eleve);
  ordre->EcrireParametreCardinal(3, stage);
  ordre->EcrireParametreCardinal(4, objetDossier);
  ordre->EcrireParametreDateTime(5, date);
  return ExecuterCreationEntite(ordre, resultat);
}
bool CreerSuiviStageSurModele(const ASuivi& modele, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  // Sends the whole record, so the place, letter type, SMS type and master can be set in the same
  // order as the creation.
  return ExecuterCreationEntite(Creer<TOrdreCreerSuiviStageSurModele>(OctetsArticle(modele), genre), resultat);
}
bool ModifierReferenceSuiviStage(int16_t champ, uint32_t numero, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  // Each reference has its own order class. Student, internship and comment are not offered here:
  // such a field returns false, runs no order and leaves `resultat` untouched.
  switch (champ) {
    case CSVS::NumeroObjetDossier: return ModifierChampEntite<TModifierObjetDossierSuiviStage>(numero, genre, resultat);
    case CSVS::NumeroLieuDossier: return ModifierChampEntite<TModifierLieuDossierSuiviStage>(numero, genre, resultat);
    case CSVS::NumeroLettreType: return ModifierChampEntite<TModifierLettreTypeSuiviStage>(numero, genre, resultat);
    case CSVS::NumeroSMSType: return ModifierChampEntite<TModifierSMSTypeSuiviStage>(numero, genre, resultat);
    case CSVS::NumeroMaitreDeStage: return ModifierChampEntite<TModifierMaitreDeStageSuiviStage>(numero, genre, resultat);
    default: return false;
  }
}
bool ModifierDateSuiviStage(double date, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierDateSuiviStage>(date, genre, resultat);
}
bool SupprimerSuivisStage(const std::vector<uint32_t>& suivis, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  // The order receives a plain pointer to the array, while this owner holds it until the call has
  // returned.
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(suivis));
  return ExecuterOrdreEntite(Creer<TOrdreSupprimerTableauSuivisStage>(tableau.get(), genre), resultat);
}

}  // namespace korvale
