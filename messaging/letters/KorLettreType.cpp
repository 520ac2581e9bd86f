/*
 * Registers the letter types as a domain table and carries out the operations clients ask of it.
 * DESCRIPTION_LETTRE_TYPE ties file layouts, keys, defaults and request routines together, and
 * InitialiserLettreType registers it with the deletion cascade, the import merge and the hooks
 * other modules call. Whole-record requests are decoded into a TArticleLettreType, then pass
 * through CreerLettreType or ModifierLettreType, which check the document name and set EnUsage.
 * Changes and deletions act on the table's current record, so a search, a creation or the request
 * itself must have placed it first.
 */
#include "messaging/letters/KorLettreType.h"

#include <algorithm>
#include <cstring>

#include "domain/orientation/internships/CrochetsStages.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/ImportAutreBase.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/Traduction.h"
#include "foundation/text/TranslateurCle.h"
#include "foundation/values/Octets.h"
#include "messaging/letters/KorCourrier.h"
#include "platform/AffichageMessage.h"

namespace korvale {

// EnUsage is the one field marked MemoireSeule, so it has no place in the file layouts below.
// Position is not listed either: the file record starts at Ident.
#define CHAMPS_LETTRE_TYPE(X)                                                                                 \
  X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Categorie, champ::Valeur) X(LettreTypeSuivante, champ::Valeur) \
  X(Delai, champ::Valeur) X(NomFichier, champ::Texte) X(DateFichier, champ::Valeur) X(AvecDocument, champ::Valeur) \
  X(NonModifiee, champ::Valeur) X(EnUsage, champ::MemoireSeule)
KORVALE_CHAMPS_TABLE(ChampLettreType, TArticleLettreType, CHAMPS_LETTRE_TYPE)
#undef CHAMPS_LETTRE_TYPE

namespace {
namespace CLTY = ChampLettreType;
using ALettre = TArticleLettreType;
// The name key is the second entry of CLES_LETTRE_TYPE. Numbers there start at 2, as ClePosition =
// 2 for the first entry shows, so reordering that array would change what searches by name and
// DonnerCleTriLettreType use.
constexpr int32_t CLE_LTY_LIBELLE = 3;

// EnUsage is not stored in the file, so it has to be set both here, for a newly initialised
// record, and in LireEnUsageLettreType, for one read back.
void InitialiserOctetsLettreType(uint8_t* article) { reinterpret_cast<ALettre*>(article)->EnUsage = 1; }
void LireEnUsageLettreType(uint8_t, const uint8_t*, uint8_t* memoire) { reinterpret_cast<ALettre*>(memoire)->EnUsage = 1; }
// Before 9.0.0.0 the byte said "modified".
bool InverserNonModifieeAvant9(const uint8_t* fichier, uint8_t* memoire) {
  // Offset 305 is where NonModifiee falls in PLACES_LETTRE_TYPE: 4 + 21 + 1 + 2 + 4 + 4 + 256 + 4
  // + 8 + 1 = 305. A non-zero byte becomes 0 and zero becomes 1. Moving a place before it means
  // changing this number too.
  reinterpret_cast<ALettre*>(memoire)->NonModifiee = fichier[305] != 0 ? 0 : 1;
  return true;
}

// The file record and the memory record both take 312 bytes, but their offsets differ: NomFichier
// starts at 36 here and at 38 in memory, DateFichier at 296 and not 294. Records must therefore go
// through the table's conversion, not a plain byte copy.
inline constexpr TPlaceFichier PLACES_LETTRE_TYPE[] = {
    {CLTY::Ident},     {CLTY::Libelle},    {CLTY::Categorie},    Bourrage(2),          {CLTY::LettreTypeSuivante},
    {CLTY::Delai},     {CLTY::NomFichier}, Bourrage(4),          {CLTY::DateFichier},  {CLTY::AvecDocument},
    {CLTY::NonModifiee}, Bourrage(6)};
// Both entries use the same places; only the one bounded by Avant needs Completer, to turn the
// flag over after reading.
inline constexpr TDispositionFichier DISPOSITIONS_LETTRE_TYPE[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 312, .Places = PLACES_LETTRE_TYPE, .Completer = &InverserNonModifieeAvant9},
    {.Taille = 312, .Places = PLACES_LETTRE_TYPE}};
// Only the name key carries true, which makes it the unique one; Position and the category key
// accept duplicates. The last key sorts by category, then name, then NonModifiee.
inline constexpr TCleTable CLES_LETTRE_TYPE[] = {
    {false, {KORVALE_SEGMENT(ALettre, Position, ComparerEntiers)}},
    {true, {KORVALE_SEGMENT(ALettre, Libelle, ComparerChainesSansCasse)}},
    {false,
     {KORVALE_SEGMENT(ALettre, Categorie, ComparerOctets), KORVALE_SEGMENT(ALettre, Libelle, ComparerChainesSansCasse),
      KORVALE_SEGMENT(ALettre, NonModifiee, ComparerOctets)}}};
// 0x0205 is absent because a new file name also has to be checked and its document renamed, which
// ModifierNomFichierLettreType does through REQUETES_LETTRE_TYPE. 0x0206 and 0x0207 both write
// AvecDocument.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_LETTRE_TYPE[] = {
    {0x0201, CLTY::Libelle}, {0x0202, CLTY::Categorie},    {0x0203, CLTY::LettreTypeSuivante},
    {0x0204, CLTY::Delai},   {0x0206, CLTY::AvecDocument}, {0x0207, CLTY::AvecDocument}};

// The creation block: name, category, 2 unused, next, delay, file name, date, two flags, 6 unused.
inline constexpr TChampRequete LU_CREATION_LETTRE_TYPE[] = {lu::Texte(20),   lu::Octet,  lu::Bourrage(2), lu::Entier,
                                                           lu::Entier,      lu::Texte(255), lu::Reel,     lu::Octet,
                                                           lu::Octet,       lu::Bourrage(6)};
inline constexpr TChampRequete LU_NOM_FICHIER_LETTRE_TYPE[] = {lu::Texte(255)};
// Field numbers count the padding entries of LU_CREATION_LETTRE_TYPE: number 2 is the two unused
// bytes, so the next letter type is read at 3. Fields the client does not send, such as Ident and
// Position, stay zero in the model.
bool CreerLettreTypeRecue(TContexteRequete& r) {
  ALettre a{};
  a.Libelle.Ecrire(r.Texte(0));
  a.Categorie = r.U8(1);
  a.LettreTypeSuivante = r.I32(3);
  a.Delai = r.I32(4);
  a.NomFichier.Ecrire(r.Texte(5));
  a.DateFichier = r.Reel(6);
  a.AvecDocument = r.U8(7);
  a.NonModifiee = r.U8(8);
  return CreerLettreType(a);
}
// The client sends the record in its file layout, so it is converted first. If the conversion
// fails nothing is modified, and ModifierLettreType still checks the document name.
bool ModifierLettreTypeRecue(TContexteRequete& r) {
  ALettre a{};
  return TableLettreType().FichierVersArticle(r.Octets(0), reinterpret_cast<uint8_t*>(&a)) && ModifierLettreType(a);
}
// The entries with the Parametre form work on one existing letter type, and their routines read it
// as the current record. Creation and the deletion of all need no such record.
inline constexpr TRequeteTable REQUETES_LETTRE_TYPE[] = {
    {OP_CREER, LU_CREATION_LETTRE_TYPE, CreerLettreTypeRecue},
    {OP_MODIFIER_ARTICLE, lu::UN_ARTICLE, ModifierLettreTypeRecue, TFormeRequete::Parametre},
    {0x0205, LU_NOM_FICHIER_LETTRE_TYPE, [](TContexteRequete& r) { return ModifierNomFichierLettreType(r.Texte(0)); },
     TFormeRequete::Parametre},
    {OP_SUPPRIMER, {}, Routine<SupprimerLettreTypeCourante>, TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, RoutineFaite<SupprimerToutesLesLettresTypes>}};

struct TLettreTypeParDefaut {
  const char* Libelle;  // null: the text of "KorLettreTypeASSR"
  uint8_t Categorie;
  const char* Document;
};
// Names are compared with stored ones, so they must fit the 20 characters of Libelle; "Exclusion
// temporaire" fills them exactly. Some literals are split after \xE9 because a hexadecimal escape
// swallows any hex digit that follows: in "d\xE9" "finitive" the f would otherwise join the
// escape.
inline constexpr TLettreTypeParDefaut LETTRES_TYPES_PAR_DEFAUT[] = {
    {"1er envoi-Absence", 1, "ABS_ENV.COU"},
    {"1er rappel-Absence", 1, "ABS_RAP1.COU"},
    {"2eme rappel-Absence", 1, "ABS_RAP2.COU"},
    {"1er envoi-Retard", 2, "RET_ENV.COU"},
    {"Devoir supl", 3, "DEV_SUP.COU"},
    {"Exclusion_cours", 5, "EXC_COUR.COU"},
    {"Retenue", 4, "RETENUE.COU"},
    {"TIG", 6, "TIG.COU"},
    {"Avertissement", 9, "AVERTIS.COU"},
    {"Bl\xE2me", 9, "BLAME.COU"},
    {"Exclusion d\xE9" "finitive", 9, "EXC_DEF.COU"},
    {"Exclusion temporaire", 9, "EXC_TEMP.COU"},
    {"Certif_scolarit\xE9 (1)", 10, "CERTIF_1.COU"},
    {"Certif_scolarit\xE9 (2)", 10, "CERTI_2.COU"},
    {"D\xE9" "charge", 10, "DECHARGE.COU"},
    {nullptr, 10, "ASSR.COU"},
    {"site internet", 12, "INTERNET.COU"},
    {"Mot de passe", 11, "MDP_PROF.COU"},
    {"Absences stagiaire", 15, "ABS_MDS.COU"},
    {"Convention stage CLG", 21, "CONV_CLG.COU"},
    {"Convention stage LP", 21, "CONV_LYC.COU"},
    {"Espace Acad\xE9mie", 18, "ACADEMIE.COU"},
    {"Visite m\xE9" "dicale", 22, "VISITMED.COU"}};
std::string LibelleParDefaut(const TLettreTypeParDefaut& d) {
  return d.Libelle != nullptr ? std::string(d.Libelle) : TraduireCleOuDefaut("KorLettreTypeASSR", "ASSR");
}
// Can be run again on a base that already has letter types: a default whose name is found, in any
// case, is skipped with its current settings untouched. Only the record is made here, with the
// document's name and AvecDocument set; no file is written. A creation that fails does not stop
// the following ones.
void CreerLettresTypesParDefautDansBrackets() {
  for (const TLettreTypeParDefaut& d : LETTRES_TYPES_PAR_DEFAUT) {
    TTableDomaine::TPosition position(TableLettreType());
    if (RechercherLettreTypeParLibelle(LibelleParDefaut(d))) continue;
    ALettre a{};
    a.Libelle.Ecrire(LibelleParDefaut(d));
    a.Categorie = d.Categorie;
    a.NomFichier.Ecrire(d.Document);
    a.AvecDocument = 1;
    a.NonModifiee = 1;
    CreerLettreType(a);
  }
}

// Categories: text key, internship-master text key (null: the same; "": none), rank.
struct TCategorieLettreType {
  const char* Cle;
  const char* CleMaitreDeStage;
  uint8_t Rang;
  uint8_t Genre, SousGenre;
};
// The row number is the category stored in the records, so rows must not be moved or inserted in
// the middle. Display order comes from Rang instead: category 19 has rank 3 and so lists between
// categories 1 (rank 2) and 2 (rank 4).
inline constexpr TCategorieLettreType CATEGORIES_LETTRE_TYPE[NOMBRE_CATEGORIES_LETTRE_TYPE] = {
    {"KorLettreTypeAbsencesEtRetards", nullptr, 1, 0, 1},
    {"KorLettreTypeAbsences", nullptr, 2, 0, 2},
    {"KorLettreTypeRetards", nullptr, 4, 0, 3},
    {"KorLettreTypePunitionsDevoirs", nullptr, 5, 0, 6},
    {"KorLettreTypePunitionsRetenue", nullptr, 6, 0, 7},
    {"KorLettreTypePunitionsExclusion", nullptr, 7, 0, 8},
    {"KorLettreTypePunitionsTIG", nullptr, 8, 0, 9},
    {"KorLettreTypePunitionsAutrePunition", nullptr, 9, 0, 10},
    {"KorLettreTypePunitionsRecapitulatif", nullptr, 10, 0, 11},
    {"KorLettreTypeSanctions", nullptr, 11, 0, 12},
    {"KorLettreTypeDivers", nullptr, 12, 0, 13},
    {"KorLettreTypeProfesseurs", nullptr, 13, 1, 1},
    {"KorLettreTypeResponsables", nullptr, 14, 0, 14},
    {"KorLettreTypeDivers", "KorLettreTypeMaitresDeStageDivers", 16, 2, 1},
    {"KorLettreTypeAbsencesEtRetards", "KorLettreTypeMaitresDeStageAbsencesEtRetards", 17, 2, 2},
    {"KorLettreTypeAbsences", "KorLettreTypeMaitresDeStageAbsences", 18, 2, 3},
    {"KorLettreTypeRetards", "KorLettreTypeMaitresDeStageRetards", 19, 2, 4},
    {"KorLettreTypePersonnels", nullptr, 21, 3, 1},
    {"KorLettreTypeIPR", nullptr, 22, 4, 1},
    {"KorLettreTypeAbsencesRepas", nullptr, 3, 0, 4},
    {"KorLettreTypeAbsencesInternat", "", 0, 0, 5},
    {"KorLettreTypeStages", "KorLettreTypeMaitresDeStageStages", 20, 2, 5},
    {"KorLettreTypeInfirmeries", nullptr, 15, 0, 15}};

// The records that name a letter type and refuse its deletion, with their reason's key.
struct TUsageLettreType {
  const char* Table;
  const char* Cle;
  const char* Defaut;
};
// Order matters: DonnerRaisonRefusSuppressionLettreType keeps the last match, so a later row wins
// over an earlier one.
inline constexpr TUsageLettreType USAGES_LETTRE_TYPE[] = {
    {".ABE", "KorLettreTypeLettreTypeUtiliseeDansAbsence", "Lettre type utilis\xE9" "e dans une absence"},
    {".SUI", "KorLettreTypeLettreTypeUtiliseeDansSuivi", "Lettre type utilis\xE9" "e dans un suivi"},
    {".SAN", "KorLettreTypeLettreTypeUtiliseeDansSanction", "Lettre type utilis\xE9" "e dans une sanction"},
    {".NAS", "KorLettreTypeLettreTypeUtiliseeDansNatureSanction",
     "Lettre type utilis\xE9" "e dans une nature de sanction"},
    {".PUN", "KorLettreTypeLettreTypeUtiliseeDansPunition", "Lettre type utilis\xE9" "e dans une punition"},
    {".NAP", "KorLettreTypeLettreTypeUtiliseeDansGenrePunition", "Lettre type utilis\xE9" "e dans un genre de punition"}};

// The letter type's references cleared: the chains to it, the base's templates, its document
// (every record naming it loses it by its field's rule).
void EffacerReferencesLettreType() {
  // Runs as the table's deletion cascade, while the letter type to be deleted is still current.
  TTableDomaine& table = TableLettreType();
  // A copy is needed, not a reference: the walk below makes other letter types current, and the
  // identifier and file name are still used after it.
  const ALettre lettre = LettreTypeCourante();
  {
    TTableDomaine::TPosition position(table);
    // The numbers are gathered before any record changes, so clearing LettreTypeSuivante cannot
    // disturb the selection. The delay is cleared too, since it only has meaning with a next
    // letter type.
    table.ParcourirNumeros(table.Numeros(0, [&] { return LettreTypeCourante().LettreTypeSuivante == int32_t(lettre.Ident); }),
                           [] {
                             ALettre a = LettreTypeCourante();
                             a.LettreTypeSuivante = 0;
                             a.Delai = 0;
                             TableLettreType().ModifierArticle(OctetsArticle(a));
                             return false;
                           });
  }
  // The codes are consecutive, so subtracting the first gives the template's index: 0x8001000E is
  // index 1. A template that names another letter type is left alone.
  for (uint32_t code : {0x8001000Du, 0x8001000Eu}) {
    const uint32_t indice = code - 0x8001000Du;
    if (ParametresBase().ModelesCourriersEtSMS[indice] == lettre.Ident) ModifierModeleCourrierOuSMS(code, 0);
  }
  // The document goes only when the record says it has one and a module has installed the hook.
  if (lettre.AvecDocument != 0 && CrochetsLettreType().SupprimerDocument)
    CrochetsLettreType().SupprimerDocument(lettre.NomFichier.Lire());
}

// Merges one letter type of another base. One with the same name is reused as it is; otherwise a
// copy is created, its file name emptied if invalid, because CreerLettreType would refuse the
// whole record. Either way the current record is then the match, and its number is stored as the
// translation of the imported identifier. If the creation fails, no translation is recorded.
void FusionnerLettreTypeOctets(const uint8_t* article, uint32_t identifiant, TImportateurAutreBase& importateur) {
  const ALettre& autre = ArticleDeOctets<ALettre>(article);
  TTableDomaine& table = TableLettreType();
  if (table.Xi() == nullptr) return;
  if (!RechercherLettreTypeParLibelle(autre.Libelle.Lire())) {
    ALettre a = autre;
    if (!EstNomDocumentLettreValide(a.NomFichier.Lire())) a.NomFichier.Ecrire("");
    if (!CreerLettreType(a)) return;
  }
  importateur.Translateur.AjouterTraduction(".LTY", identifiant, table.NumeroCourant());
}
}  // namespace

// Designated initialisers must follow the declaration order of TDescriptionTable. The
// static_assert below checks the whole description at compile time, so an inconsistent edit stops
// the build.
inline constexpr TDescriptionTable DESCRIPTION_LETTRE_TYPE = {.Extension = ".LTY",
                                                             .Code = 59,
                                                             .Compteur = 57,
                                                             .Famille = 0x6C,
                                                             .RequetesChamps = CHAMPS_MODIFIES_LETTRE_TYPE,
                                                             .TailleMemoire = sizeof(ALettre),
                                                             .Champs = CLTY::CHAMPS,
                                                             .Dispositions = DISPOSITIONS_LETTRE_TYPE,
                                                             .Cles = CLES_LETTRE_TYPE,
                                                             .ClePosition = 2 /* not the last key */,
                                                             .Initialiser = &InitialiserOctetsLettreType,
                                                             .LireMemoireSeule = &LireEnUsageLettreType,
                                                             .CreerParDefaut = CreerLettresTypesParDefautDansBrackets,
                                                             .Requetes = REQUETES_LETTRE_TYPE};
static_assert(EstDescriptionValide(DESCRIPTION_LETTRE_TYPE));

// The table is registered first, because the cascade is attached to the object that registration
// returns.
void InitialiserLettreType() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_LETTRE_TYPE);
  t.DefinirCascadeSuppression(EffacerReferencesLettreType);
  ImportsAutreBase().Installer(".LTY", "KorLettreType", FusionnerLettreTypeOctets);
  // The follow-ups ask a letter type's category and label.
  CrochetsSuivi().GenreLettreType.Installer("KorLettreType", [](uint32_t lettre) {
    // An identifier that no longer exists answers category 0, which is also the value of a real
    // category, so the caller cannot tell the two apart from the result.
    return ExisteLettreType(lettre) ? CopieArticle<ALettre>(TableLettreType(), lettre).Categorie : uint8_t{0};
  });
  CrochetsStages().LibelleLettreType.Installer("KorLettreType", DonnerLibelleLettreType);
}

KORVALE_DEFINIR_ALIAS(ALIAS_LETTRE_TYPE, TableLettreType, DESCRIPTION_LETTRE_TYPE, CLTY)

bool RechercherLettreTypeParLibelle(std::string_view libelle) {
  ALettre modele{};
  // The name is cut as it is when stored, so a longer text still finds its record. On success that
  // record becomes current, which callers such as FusionnerLettreTypeOctets rely on.
  modele.Libelle.Ecrire(libelle.substr(0, 20));
  return TableLettreType().Rechercher(CLE_LTY_LIBELLE, OctetsArticle(modele));
}
// The comparison is exact, unlike the search by name, which ignores case. A letter type named
// "tig" is thus not protected as a default, yet CreerLettresTypesParDefautDansBrackets finds it
// and makes no "TIG" beside it.
bool EstLettreTypeParDefaut() {
  const std::string libelle = LettreTypeCourante().Libelle.Lire();
  return std::any_of(std::begin(LETTRES_TYPES_PAR_DEFAUT), std::end(LETTRES_TYPES_PAR_DEFAUT),
                     [&](const TLettreTypeParDefaut& d) { return LibelleParDefaut(d) == libelle; });
}
std::string DonnerLibelleCategorieLettreType(uint8_t categorie) {
  return categorie < NOMBRE_CATEGORIES_LETTRE_TYPE ? Traduire(CATEGORIES_LETTRE_TYPE[categorie].Cle) : std::string();
}
// Three cases follow from the second key: null gives the ordinary text (category 9), an empty key
// gives no text (category 20), and a key of its own gives that text (category 13).
std::string DonnerLibelleCategorieLettreTypeMaitreDeStage(uint8_t categorie) {
  if (categorie >= NOMBRE_CATEGORIES_LETTRE_TYPE) return {};
  const TCategorieLettreType& c = CATEGORIES_LETTRE_TYPE[categorie];
  if (c.CleMaitreDeStage == nullptr) return Traduire(c.Cle);
  return *c.CleMaitreDeStage == 0 ? std::string() : Traduire(c.CleMaitreDeStage);
}
uint32_t DonnerRangCategorieLettreType(uint8_t categorie) {
  return categorie < NOMBRE_CATEGORIES_LETTRE_TYPE ? CATEGORIES_LETTRE_TYPE[categorie].Rang : 0;
}
// Outside the table the answer is kind 0 with sub-kind 23, a value no row uses, so it matches no
// list entry.
void DonnerGenreListeLettreType(uint8_t categorie, uint8_t& genre, uint8_t& sousGenre) {
  genre = categorie < NOMBRE_CATEGORIES_LETTRE_TYPE ? CATEGORIES_LETTRE_TYPE[categorie].Genre : 0;
  sousGenre = categorie < NOMBRE_CATEGORIES_LETTRE_TYPE ? CATEGORIES_LETTRE_TYPE[categorie].SousGenre : 23;
}
// These are exactly the rows of CATEGORIES_LETTRE_TYPE whose Genre is 2; a new internship-master
// category must be added in both places.
bool EstLettreTypePourMaitreDeStage(uint8_t categorie) { return (categorie >= 13 && categorie <= 16) || categorie == 21; }
bool EstLettreTypeAbsenceMaitreDeStage(uint8_t categorie) { return categorie >= 14 && categorie <= 16; }
// Sorts by category rank, then by name. A letter type of category 1 (rank 2) that is third in name
// order gives 2 * 10000 + 2 + 1 = 20003. Adding 1 keeps 0 for a missing record. Each call builds
// the whole name-ordered list, so it is costly inside a loop.
uint32_t DonnerCleTriLettreType(uint32_t numero) {
  if (!ExisteLettreType(numero)) return 0;
  const std::vector<uint32_t> ordre = TableLettreType().Numeros(CLE_LTY_LIBELLE);
  const auto place = std::find(ordre.begin(), ordre.end(), numero);
  return DonnerRangCategorieLettreType(CopieArticle<ALettre>(TableLettreType(), numero).Categorie) * 10000 +
         uint32_t(place - ordre.begin()) + 1;
}
// The minimum of 5 requires at least one character before the extension: "A.COU" passes, ".COU"
// does not.
bool EstNomDocumentLettreValide(std::string_view nom) {
  return nom.empty() || (nom.size() >= 5 && EstNomFichierNuAvecExtension(nom, {".COU"}));
}

// EnUsage is forced because callers often pass a zeroed model. On a bad document name the table is
// told through RefuserCreation before returning, so that its own handling of a refused creation
// takes place; a duplicate name is refused later, by Creer.
bool CreerLettreType(const ALettre& modele) {
  ALettre a = modele;
  a.EnUsage = 1;
  if (!EstNomDocumentLettreValide(a.NomFichier.Lire())) {
    TableLettreType().RefuserCreation();
    return false;
  }
  return TableLettreType().Creer(OctetsArticle(a));
}
// Replaces the current record whole, so a caller that wants to keep some fields must start from a
// copy of LettreTypeCourante, as ImporterLettreType does.
bool ModifierLettreType(const ALettre& modele) {
  if (!EstNomDocumentLettreValide(modele.NomFichier.Lire())) return false;
  ALettre a = modele;
  a.EnUsage = 1;
  return TableLettreType().ModifierArticle(OctetsArticle(a));
}
bool ModifierLibelleLettreType(std::string_view libelle) {
  return TableLettreType().ModifierTexte(CLTY::Libelle, libelle.substr(0, 20), 0x0201);
}
// Stricter than the other entry points: an empty name is refused here, as there would be nothing
// to rename to. The document is renamed before the record is stored, while the old name is still
// known; with no old name there is nothing to move.
bool ModifierNomFichierLettreType(std::string_view nom) {
  if (!EstNomDocumentLettreValide(nom) || nom.empty()) return false;
  ALettre a = LettreTypeCourante();
  const std::string ancien = a.NomFichier.Lire();
  if (CrochetsLettreType().RenommerDocument && !ancien.empty())
    CrochetsLettreType().RenommerDocument(ancien, std::string(nom));
  a.NomFichier.Ecrire(nom);
  a.AvecDocument = 1;
  return TableLettreType().ModifierArticle(OctetsArticle(a), 0x0205);
}

// Each match overwrites the previous one, so the last reason wins: a default letter type also
// named by a punishment reports the punishment. An empty result means that deletion is allowed.
std::string DonnerRaisonRefusSuppressionLettreType() {
  const uint32_t numero = TableLettreType().NumeroCourant();
  std::string raison;
  if (EstLettreTypeParDefaut())
    raison = TraduireCleOuDefaut("KorLettreTypeLettreTypeParDefaut", "Lettre type par d\xE9" "faut");
  for (const TUsageLettreType& u : USAGES_LETTRE_TYPE)
    if (EstReferenceVers(".LTY", numero, u.Table)) raison = TraduireCleOuDefaut(u.Cle, u.Defaut);
  return raison;
}
// The reason is checked before the table is touched, because Supprimer runs
// EffacerReferencesLettreType, which clears links and deletes the document. The result comes from
// looking the number up again, not from assuming that the deletion worked.
bool SupprimerLettreTypeCourante() {
  TTableDomaine& table = TableLettreType();
  const uint32_t numero = table.NumeroCourant();
  if (!ExisteLettreType(numero)) return false;
  if (const std::string raison = DonnerRaisonRefusSuppressionLettreType(); !raison.empty()) {
    AfficherMessage(true, TraduireCleOuDefaut("KorLettreTypeSuppressionImpossible", "Suppression impossible") + "\r\n" + raison,
                    "", kmInformation, bmOk);
    return false;
  }
  table.Supprimer();
  return !table.Existe(numero);
}
// The callback discards the result of each deletion and returns false either way, so a refusal is
// not passed on to SupprimerTous. Each refused letter type still shows its own message.
void SupprimerToutesLesLettresTypes() {
  TableLettreType().SupprimerTous([] { return SupprimerLettreTypeCourante(), false; });
}
}  // namespace korvale
