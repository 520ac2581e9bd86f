/*
 * Keeps named SMS models in a domain table and turns a model's text into the message for one
 * recipient. A constant description gives the table its fields, keys, file layouts and request
 * handlers; InitialiserSMSType registers it together with the import routine. Creation, edits and
 * deletion go through TableSMSType() and its current record, so a successful search or creation
 * decides which type the next change applies to. ComposerTexteSMS stands apart: it works on the
 * text it is given and reads no SMS type.
 */
#include "messaging/sms/KorSMSType.h"

#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/Traduction.h"
#include "foundation/text/TranslateurCle.h"
#include "foundation/values/Octets.h"
#include "platform/AffichageMessage.h"

namespace korvale {

#define CHAMPS_SMS_TYPE(X)                                                                        \
  X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Texte, champ::Texte) X(Categorie, champ::Valeur) \
  X(GenreResponsables, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampSMSType, TArticleSMSType, CHAMPS_SMS_TYPE)
#undef CHAMPS_SMS_TYPE

namespace {
namespace CSTY = ChampSMSType;
using ASMSType = TArticleSMSType;
// Depends on the order of CLES_SMS_TYPE: its first entry, Position, is key 2, as ClePosition says,
// so the category and label entry is key 3. Reordering the entries means changing this number too.
constexpr int32_t CLE_STY_CATEGORIE_LIBELLE = 3;

// Before 9.0.0 the category byte alone: 0 the guardians of students, n category n.
bool CompleterSMSTypeAvant9(const uint8_t* fichier, uint8_t* memoire) {
  ASMSType& s = *reinterpret_cast<ASMSType*>(memoire);
  // Offset 186 is Categorie in the file record: 190 in memory less the 4 bytes of Position, which
  // the 188-byte file record leaves out. Byte 0 becomes category 1 with guardian kind 0, byte 1
  // category 1 with kind 1, and byte 2 category 2 with kind 1.
  const uint8_t octet = fichier[186];
  s.Categorie = octet == 0 ? uint8_t{CST_Responsables} : octet;
  s.GenreResponsables = octet == 0 ? 0 : 1;
  return true;
}

inline constexpr TDispositionFichier DISPOSITIONS_SMS_TYPE[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 188, .Completer = &CompleterSMSTypeAvant9}, {.Taille = 188}};
inline constexpr TCleTable CLES_SMS_TYPE[] = {
    {false, {KORVALE_SEGMENT(ASMSType, Position, ComparerEntiers)}},
    {true,
     {KORVALE_SEGMENT(ASMSType, Categorie, ComparerOctets), KORVALE_SEGMENT(ASMSType, Libelle, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_SMS_TYPE[] = {
    {0x0201, CSTY::Libelle}, {0x0202, CSTY::Texte}, {0x0203, CSTY::Categorie}, {0x0204, CSTY::GenreResponsables}};
// The order read here fixes the indices used by the OP_CREER handler: label 0, category 1,
// guardian kind 2, text 3.
inline constexpr TChampRequete LU_CREATION_SMS_TYPE[] = {lu::Texte(20), lu::Octet, lu::Octet, lu::Texte(160)};
inline constexpr TRequeteTable REQUETES_SMS_TYPE[] = {
    {OP_CREER, LU_CREATION_SMS_TYPE,
     [](TContexteRequete& r) { return CreerSMSType(r.Texte(0), r.U8(1), r.U8(2), r.Texte(3)); }},
    {OP_SUPPRIMER, {}, Routine<SupprimerSMSTypeCourant>, TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, RoutineFaite<SupprimerTousLesSMSTypes>}};

// The defaults: (label key, label, text key, text).
struct TSMSTypeParDefaut {
  const char* CleLibelle;
  const char* Libelle;
  const char* CleTexte;
  const char* Texte;
};
// The literals are split before Date because D and a are hexadecimal digits and would otherwise be
// taken into the escape of the opening quote.
inline constexpr TSMSTypeParDefaut SMS_TYPES_PAR_DEFAUT[] = {
    {"KorSMSTypeSMSAbsence", "Absence", "KorSMSTypeLibelleAbsence",
     "\xABNom de l'\xE9tablissement\xBB : \xABPr\xE9nom de l'\xE9l\xE8ve\xBB est absent(e) le \xAB" "Date\xBB."},
    {"KorSMSTypeSMSRetard", "Retard", "KorSMSTypeLibelleRetard",
     "\xABNom de l'\xE9tablissement\xBB : \xABPr\xE9nom de l'\xE9l\xE8ve\xBB est arriv\xE9(e) en retard le \xAB"
     "Date\xBB."}};
// A default is looked for by its translated label within category 1, so one that was renamed
// counts as missing and is created again on the next run.
void CreerSMSTypesParDefautDansBrackets() {
  for (const TSMSTypeParDefaut& d : SMS_TYPES_PAR_DEFAUT) {
    const std::string libelle = TraduireCleOuDefaut(d.CleLibelle, d.Libelle);
    TTableDomaine::TPosition position(TableSMSType());
    if (!RechercherSMSTypeParLibelle(libelle, CST_Responsables))
      CreerSMSType(libelle, CST_Responsables, 0, TraduireCleOuDefaut(d.CleTexte, d.Texte));
  }
}

void ImporterSMSTypeOctets(const uint8_t* article, uint32_t identifiant, TImportateurAutreBase& importateur) {
  const ASMSType autre = ArticleDeOctets<ASMSType>(article);
  TTableDomaine& table = TableSMSType();
  if (table.Xi() == nullptr) return;
  // Creation is tried only when the category lacks the label. Either way the local type ends up
  // current, which ModifierArticle and NumeroCourant below depend on; if creation fails, no
  // translation is recorded for the imported number.
  if (!RechercherSMSTypeParLibelle(autre.Libelle.Lire(), autre.Categorie) &&
      !CreerSMSType(autre.Libelle.Lire(), autre.Categorie, autre.GenreResponsables, autre.Texte.Lire()))
    return;
  // The imported record is written even when a local type matched, so its text and guardian kind
  // replace the local ones.
  ASMSType a = autre;
  table.ModifierArticle(OctetsArticle(a));
  importateur.Translateur.AjouterTraduction(".STY", identifiant, table.NumeroCourant());
}

// Every «field» of `texte`, whatever its case, replaced by `valeur`.
void Remplacer(std::string& texte, TRubriqueSMS rubrique, const std::string& valeur) {
  const std::string motif = TMethodesChaine::EnMajuscules(TexteRubriqueSMS(rubrique));
  // The search runs on an uppercased copy while the replacement is made in the original, so
  // EnMajuscules has to keep byte positions unchanged. Moving p past the inserted value stops a
  // value that contains the field itself from being replaced without end. In "Le «date»" the
  // 6-byte field is found at 3; with an 8-byte value the search resumes at 11.
  for (size_t p = 0; (p = TMethodesChaine::EnMajuscules(texte).find(motif, p)) != std::string::npos;) {
    texte.replace(p, motif.size(), valeur);
    p += valeur.size();
  }
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_SMS_TYPE = {.Extension = ".STY",
                                                          .Code = 60,
                                                          .Compteur = 59,
                                                          .Famille = 0x6E,
                                                          .RequetesChamps = CHAMPS_MODIFIES_SMS_TYPE,
                                                          .TailleMemoire = sizeof(ASMSType),
                                                          .Champs = CSTY::CHAMPS,
                                                          .Dispositions = DISPOSITIONS_SMS_TYPE,
                                                          .Cles = CLES_SMS_TYPE,
                                                          .ClePosition = 2 /* not the last key */,
                                                          .CreerParDefaut = CreerSMSTypesParDefautDansBrackets,
                                                          .Requetes = REQUETES_SMS_TYPE};
static_assert(EstDescriptionValide(DESCRIPTION_SMS_TYPE));

// The enum value is the index into LIBELLES_RUBRIQUES_SMS, so both must keep the same order:
// RS_Date is 5 and gives «Date».
std::string TexteRubriqueSMS(TRubriqueSMS rubrique) {
  return "\xAB" + std::string(LIBELLES_RUBRIQUES_SMS[rubrique]) + "\xBB";
}

void InitialiserSMSType() {
  EnregistrerTableDomaine(DESCRIPTION_SMS_TYPE);
  ImportsAutreBase().Installer(".STY", "KorSMSType", ImporterSMSTypeOctets);
}

KORVALE_DEFINIR_ALIAS(ALIAS_SMS_TYPE, TableSMSType, DESCRIPTION_SMS_TYPE, CSTY)

bool RechercherSMSTypeParLibelle(std::string_view libelle, uint8_t categorie) {
  // The model fills just the two fields of the key. The label is cut as CreerSMSType cuts it, so a
  // 25-character label finds the type stored under its first 20.
  ASMSType modele{};
  modele.Categorie = categorie;
  modele.Libelle.Ecrire(libelle.substr(0, 20));
  return TableSMSType().Rechercher(CLE_STY_CATEGORIE_LIBELLE, OctetsArticle(modele));
}
std::string DonnerLibelleSMSTypeDeReference(uint32_t numero) {
  return numero != 0 && TableSMSType().Existe(numero) ? CopieArticle<ASMSType>(TableSMSType(), numero).Libelle.Lire()
                                                      : std::string();
}
std::string DonnerLibelleCategorieSMSType(uint8_t categorie, uint8_t genreResponsables) {
  switch (categorie) {
    case CST_Responsables:
      return genreResponsables == 0 ? TraduireCleOuDefaut("KorSMSTypeResponsablesEleves", "Responsables d'\xE9l\xE8ves")
                                    : TraduireCleOuDefaut("KorSMSTypeResponsablesDivers", "Responsables divers");
    case CST_Professeurs: return TraduireCleOuDefaut("KorSMSTypeProfesseurs", "Professeurs");
    case CST_Personnels: return TraduireCleOuDefaut("KorSMSTypePersonnels", "Personnels");
    default: return TraduireCleOuDefaut("KorSMSTypeEleves", "El\xE8ves");
  }
}

bool CreerSMSType(std::string_view libelle, uint8_t categorie, uint8_t genreResponsables, std::string_view texte) {
  // Since the label is cut before the unique key is checked, two labels that differ only after
  // their 20th character collide within a category and the second is refused.
  ASMSType a{};
  a.Libelle.Ecrire(libelle.substr(0, 20));
  a.Texte.Ecrire(texte.substr(0, 160));
  a.Categorie = categorie;
  a.GenreResponsables = genreResponsables;
  return TableSMSType().Creer(OctetsArticle(a));
}
bool ModifierLibelleSMSType(std::string_view libelle) {
  return TableSMSType().ModifierTexte(CSTY::Libelle, libelle.substr(0, 20), 0x0201);
}
bool ModifierTexteSMSType(std::string_view texte) {
  return TableSMSType().ModifierTexte(CSTY::Texte, texte.substr(0, 160), 0x0202);
}

std::string DonnerRaisonRefusSuppressionSMSType() {
  const uint32_t numero = TableSMSType().NumeroCourant();
  std::string raison;
  // The tests are not exclusive: a later one overwrites the reason, so a type used by both a
  // lateness and a follow-up reports the follow-up.
  if (EstReferenceVers(".STY", numero, ".RET"))
    raison = TraduireCleOuDefaut("KorSMSTypeSMSTypeUtiliseeDansRetard", "Ce SMS type est utilis\xE9 dans un retard.");
  if (EstReferenceVers(".STY", numero, ".ABE"))
    raison = TraduireCleOuDefaut("KorSMSTypeSMSTypeUtiliseeDansAbsence", "Ce SMS type est utilis\xE9 dans une absence.");
  if (EstReferenceVers(".STY", numero, ".SUI") || EstReferenceVers(".STY", numero, ".SVS"))
    raison = TraduireCleOuDefaut("KorSMSTypeSMSTypeUtiliseeDansCourrierEnvoye",
                                 "Ce SMS type est utilis\xE9 dans un suivi.");
  return raison;
}
bool SupprimerSMSTypeCourant() {
  TTableDomaine& table = TableSMSType();
  if (table.NumeroCourant() == 0 || !table.Existe(table.NumeroCourant())) return false;
  if (const std::string raison = DonnerRaisonRefusSuppressionSMSType(); !raison.empty()) {
    AfficherMessage(true,
                    TraduireCleOuDefaut("KorSMSTypeSuppressionImpossible", "Suppression impossible") + "\r\n" + raison,
                    "", kmInformation, bmOk);
    return false;
  }
  // The number is kept because the current record may change with the deletion; success is then
  // judged by whether that record still exists.
  const uint32_t numero = table.NumeroCourant();
  table.Supprimer();
  return !table.Existe(numero);
}
// Going through SupprimerSMSTypeCourant applies the reference checks to each type visited and
// shows a message for each refusal. The comma drops its result, so the callback answers false
// whether the type went or stayed.
void SupprimerTousLesSMSTypes() { TableSMSType().SupprimerTous([] { return SupprimerSMSTypeCourant(), false; }); }

std::string ComposerTexteSMS(std::string_view texte, uint8_t genre, uint32_t destinataire) {
  std::string resultat(texte);
  // The replacements run one after another on the same string, so an inserted value is itself
  // scanned for the fields handled later. Nothing here cuts the result back to 160 characters.
  Remplacer(resultat, RS_Date, DateCourteVersTexte(MaintenantCalendrier()));
  Remplacer(resultat, RS_NomEtablissement, ParametresBase().IdentiteEtablissement1.Lire());
  switch (genre) {
    case GDS_ResponsableEleve:
      // A number without a record leaves the field as written; the professor, personnel and
      // internship cases below follow the same rule.
      if (ExisteEleve(destinataire))
        Remplacer(resultat, RS_PrenomEleve,
                  FormaterPrenom(CopieArticle<TArticleEleve>(TableEleve(), destinataire).Prenom.Lire()));
      break;
    case GDS_Professeur:
      if (destinataire != 0 && TableProfesseur().Existe(destinataire))
        Remplacer(resultat, RS_NomProfesseur, DonnerNomProfesseurDeReference(destinataire, false, 0));
      break;
    case GDS_PersonneResponsable:
      if (const auto& nom = CrochetsSMSType().NomPersonneResponsable; nom)
        Remplacer(resultat, RS_NomResponsable, nom(destinataire));
      break;
    case GDS_Personnel:
      if (destinataire != 0 && TableAgent().Existe(destinataire))
        Remplacer(resultat, RS_NomPersonne, DonnerNomAgentFormateDeArticle(destinataire, 0, true, false));
      break;
    case GDS_MaitreDeStage:
      if (ExisteMaitreDeStage(destinataire)) {
        const std::string civilite = DonnerCiviliteNomPrenomsMaitreDeStageDeReference(destinataire, true);
        Remplacer(resultat, RS_NomMaitreDeStage, civilite + " ");
      }
      break;
    default: break;
  }
  return resultat;
}

}  // namespace korvale
