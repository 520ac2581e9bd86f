/*
 * Declares three record tables as constant descriptions and supplies the functions that create,
 * find, walk and delete their rows. Each description bundles the file layouts, the keys, the
 * requests and the routine that makes a row from a teachers' file; InitialiserMEF registers them
 * at start-up. Creation requests and teachers' files end in the same Creer functions, so the tests
 * on the referenced records apply to both. Much of the code works on a table's current record, so
 * a step that moves it has to put it back when a later step still needs it.
 */
#include "domain/reference/KorMEF.h"

#include <vector>

#include "domain/orders/OrdreChampParIdent.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/values/Octets.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

// One list drives the field table: each entry pairs a record member with its kind, and the macro
// below turns it into names such as CMef::Ident and the CHAMPS the description takes. Position is
// not listed, as it is not a file field.
#define CHAMPS_MEF(X)                                                                                      \
  X(Ident, champ::Valeur) X(CodeFormation, champ::Texte) X(CodeSpecialite, champ::Texte) X(Libelle, champ::Texte) \
      X(CodeMEF, champ::Texte) X(Inutilise, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampMEF, TArticleMEF, CHAMPS_MEF)
#undef CHAMPS_MEF
#define CHAMPS_RELATION_CLASSE_MEF(X) \
  X(Ident, champ::Valeur) X(Classe, champ::Reference(".CLA").Effacer()) X(MEF, champ::Reference(".MEF").Effacer())
KORVALE_CHAMPS_TABLE(ChampRelationClasseMEF, TArticleRelationClasseMEF, CHAMPS_RELATION_CLASSE_MEF)
#undef CHAMPS_RELATION_CLASSE_MEF
#define CHAMPS_PROGRAMME_MEF(X)                                                                           \
  X(Ident, champ::Valeur) X(Matiere, champ::Reference(".MAT").Effacer()) X(MEF, champ::Reference(".MEF").Effacer())             \
      X(Modalite, champ::Valeur) X(Inutilise, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampProgrammeMEF, TArticleProgrammeMEF, CHAMPS_PROGRAMME_MEF)
#undef CHAMPS_PROGRAMME_MEF

namespace {
namespace CMef = ChampMEF;
// The first key of a CLES array is number 2 and the second is number 3. Reordering one of those
// arrays without changing these constants would make the searches run on the wrong key.
constexpr int32_t CLE_CODES_MEF = 2, CLE_CLASSE_RELATION_MEF = 2, CLE_MEF_RELATION_CLASSE = 3, CLE_PROGRAMME_MEF = 2,
                  CLE_MEF_PROGRAMME = 3;

// The national code, through its order: a field of a record found by ident.
struct TChampMatriculeMEF {
  static constexpr const char* Nom = "TOrdreModifierMatriculeMEF";
  static constexpr const char* ProprieteIdent = "IdentMEF";
  static constexpr bool IdentEntier = false;
  static constexpr const char* Propriete = "Matricule";
  static constexpr const char* Type = "String";
  static constexpr TTypeKind Genre = tkLString;
  static constexpr const char* Echec = "Affectation Matricule impossible";
  static TTableDomaine& Table() { return TableMEF(); }
  // Parameter 3 carries the code, cut to the 11 characters CodeMEF can hold: a 14-character code
  // leaves as its first 11, a shorter one whole.
  static void Parametrer(TSerializable& o, std::string_view code) { o.EcrireParametreString(3, std::string(code.substr(0, 11))); }
  // Reads the same parameter 3 and cuts it again, so the width holds even for an order whose text
  // did not pass through Parametrer.
  static bool Ecrire(TSerializable& o) {
    return TableMEF().ModifierTexte(CMef::CodeMEF, o.LireParametreString(3).substr(0, 11), OP_MODIFIER_ARTICLE);
  }
};
using TOrdreModifierMatriculeMEF = TOrdreModifierChampParIdent<TChampMatriculeMEF>;

// Declared ahead because InitialiserMEF names it before its definition; the unnamed namespaces of
// one source file are the same namespace, so both refer to one function.
void SupprimerDependancesMEF();
}  // namespace

// 72 bytes from 10.0.1.0; 60 bytes before, and always in the single-file section.
inline constexpr TPlaceFichier PLACES_MEF_60[] = {
    {CMef::Ident}, {CMef::CodeFormation}, {CMef::CodeSpecialite}, {CMef::Libelle}, Bourrage(1)};
// The short form adds up to Ident 4, the two codes 7 each, label 41 and 1 filler byte, 60 in all.
// The long form is the 76-byte struct without its leading Position, 72. The entry without Avant
// takes every version the first one does not.
inline constexpr TDispositionFichier DISPOSITIONS_MEF[] = {{.Avant = {10, 0, 1, 0}, .Taille = 60, .Places = PLACES_MEF_60},
                                                           {.Taille = 72}};
// Having no Avant, the short form holds here for every version, so this section carries neither
// CodeMEF nor Inutilise.
inline constexpr TDispositionFichier DISPOSITIONS_MONO_FICHIER_MEF[] = {{.Taille = 60, .Places = PLACES_MEF_60}};
// The key marked true is the unique one. Its two codes must stay ahead of the label, because
// RechercherMEF looks for a run of neighbours sharing both codes.
inline constexpr TCleTable CLES_MEF[] = {
    {true,
     {KORVALE_SEGMENT(TArticleMEF, CodeFormation, ComparerChainesSansCasse),
      KORVALE_SEGMENT(TArticleMEF, CodeSpecialite, ComparerChainesSansCasse),
      KORVALE_SEGMENT(TArticleMEF, Libelle, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(TArticleMEF, Libelle, ComparerChainesSansCasse)}}};
// Creation: [training code 7][speciality code 7][label 41], length-prefixed; 0x0301 deletes
// every MEF.
inline constexpr TChampRequete LU_CREATION_MEF[] = {lu::Texte(6), lu::Texte(6), lu::Texte(40)};
// The indexes 0, 1 and 2 follow the order of LU_CREATION_MEF; changing one side alone would mix up
// codes and label.
inline constexpr TRequeteTable REQUETES_MEF[] = {
    {OP_CREER, LU_CREATION_MEF, [](TContexteRequete& r) { return CreerMEF(r.Texte(0), r.Texte(1), r.Texte(2)); }},
    {OP_SUPPRIMER_LISTE, {}, RoutineFaite<SupprimerTousMEF>}};
namespace {
// A teachers' file's records are matched with the base's (ident, else key 2) or made with the
// table's own creation; none is inserted as it stands.
uint32_t CreerMEFFichierProfesseur(const uint8_t* lu) {
  // Only the two codes and the label go into the new record. The ident returned is that of the
  // current record, which relies on a successful creation leaving the new one current; 0 reports a
  // failure.
  const TArticleMEF a = ArticleDeOctets<TArticleMEF>(lu);
  return CreerMEF(a.CodeFormation.Lire(), a.CodeSpecialite.Lire(), a.Libelle.Lire()) ? TableMEF().IdentCourant() : 0;
}
uint32_t CreerRelationClasseMEFFichierProfesseur(const uint8_t* lu) {
  // CreerRelationClasseMEF takes record numbers, so Classe and MEF must already be numbers of this
  // base when the bytes arrive here.
  const TArticleRelationClasseMEF a = ArticleDeOctets<TArticleRelationClasseMEF>(lu);
  return CreerRelationClasseMEF(a.Classe, a.MEF) ? TableRelationClasseMEF().IdentCourant() : 0;
}
uint32_t CreerProgrammeMEFFichierProfesseur(const uint8_t* lu) {
  // As for the class relation, the two references must already be record numbers; Modalite is
  // passed on as received.
  const TArticleProgrammeMEF a = ArticleDeOctets<TArticleProgrammeMEF>(lu);
  return CreerProgrammeMEF(a.Matiere, a.MEF, a.Modalite) ? TableProgrammeMEF().IdentCourant() : 0;
}
}  // namespace

// TailleMemoire counts the whole struct, Position included, unlike the file layouts. Matching on
// key 2 means that a teacher's record with an unknown ident but the same codes and label meets the
// existing MEF instead of asking for a second one.
inline constexpr TDescriptionTable DESCRIPTION_MEF = {.Extension = ".MEF",
                                                      .Code = 23,
                                                      .Compteur = 20,
                                                      .Famille = 0x1C,
                                                      .TailleMemoire = sizeof(TArticleMEF),
                                                      .Champs = CMef::CHAMPS,
                                                      .Dispositions = DISPOSITIONS_MEF,
                                                      .Cles = CLES_MEF,
                                                      .DispositionsMonoFichier = DISPOSITIONS_MONO_FICHIER_MEF,
                                                      .Requetes = REQUETES_MEF,
                                                      .FichierProfesseur = TFichierProfesseur::Correspondances,
                                                      .CleFichierProfesseur = 2,
                                                      .CreerAbsentFichierProfesseur = CreerMEFFichierProfesseur};
// Evaluated by the compiler, so an inconsistent description stops the build instead of reaching a
// base file.
static_assert(EstDescriptionValide(DESCRIPTION_MEF));

// Ident, Classe and MEF, 4 bytes each; Position stays in memory.
inline constexpr TDispositionFichier DISPOSITIONS_RELATION_CLASSE_MEF[] = {{.Taille = 12}};
// The same pair in both orders: the first key answers which MEF a class follows, the second which
// classes follow a MEF.
inline constexpr TCleTable CLES_RELATION_CLASSE_MEF[] = {
    {true,
     {KORVALE_SEGMENT(TArticleRelationClasseMEF, Classe, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleRelationClasseMEF, MEF, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticleRelationClasseMEF, MEF, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleRelationClasseMEF, Classe, ComparerCardinaux)}}};
// The relations' creations: [ident][ident] (and the modality byte), both records existing.
inline constexpr TChampRequete LU_CREATION_RELATION_CLASSE_MEF[] = {lu::Reference(".CLA"), lu::Reference(".MEF")};
inline constexpr TRequeteTable REQUETES_RELATION_CLASSE_MEF[] = {
    {OP_CREER, LU_CREATION_RELATION_CLASSE_MEF, [](TContexteRequete& r) {
       // A reference of 0 refuses the request before any creation is tried.
       return r.Reference(0) != 0 && r.Reference(1) != 0 && CreerRelationClasseMEF(r.Reference(0), r.Reference(1));
     }}};
inline constexpr TDescriptionTable DESCRIPTION_RELATION_CLASSE_MEF = {
    .Extension = ".RCM", .Code = 24, .Compteur = 21, .Famille = 0x1D,
    .TailleMemoire = sizeof(TArticleRelationClasseMEF), .Champs = ChampRelationClasseMEF::CHAMPS,
    .Dispositions = DISPOSITIONS_RELATION_CLASSE_MEF, .Cles = CLES_RELATION_CLASSE_MEF,
    .Requetes = REQUETES_RELATION_CLASSE_MEF,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = 2,
    .CreerAbsentFichierProfesseur = CreerRelationClasseMEFFichierProfesseur};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_CLASSE_MEF));

// Three 4-byte values, the modality byte and its 3 filler bytes make 16.
inline constexpr TDispositionFichier DISPOSITIONS_PROGRAMME_MEF[] = {{.Taille = 16}};
// With the modality in the unique key, subject 12 and MEF 5 may have one row with modality 1 and
// another with 2. The second key leaves it out, so it can repeat, and starts with the MEF for
// ParcourirProgrammesDuMEF.
inline constexpr TCleTable CLES_PROGRAMME_MEF[] = {
    {true,
     {KORVALE_SEGMENT(TArticleProgrammeMEF, Matiere, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleProgrammeMEF, MEF, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleProgrammeMEF, Modalite, ComparerOctets)}},
    {false,
     {KORVALE_SEGMENT(TArticleProgrammeMEF, MEF, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleProgrammeMEF, Matiere, ComparerCardinaux)}}};
inline constexpr TChampRequete LU_CREATION_PROGRAMME_MEF[] = {lu::Reference(".MAT"), lu::Reference(".MEF"), lu::Octet};
inline constexpr TRequeteTable REQUETES_PROGRAMME_MEF[] = {
    {OP_CREER, LU_CREATION_PROGRAMME_MEF, [](TContexteRequete& r) {
       // The index counts the fields of the request whatever their kind, so the modality byte is
       // number 2 and not 0.
       return r.Reference(0) != 0 && r.Reference(1) != 0 && CreerProgrammeMEF(r.Reference(0), r.Reference(1), r.U8(2));
     }}};
inline constexpr TDescriptionTable DESCRIPTION_PROGRAMME_MEF = {
    .Extension = ".RMM", .Code = 25, .Compteur = 22, .Famille = 0x1E,
    .TailleMemoire = sizeof(TArticleProgrammeMEF), .Champs = ChampProgrammeMEF::CHAMPS,
    .Dispositions = DISPOSITIONS_PROGRAMME_MEF, .Cles = CLES_PROGRAMME_MEF,
    .Requetes = REQUETES_PROGRAMME_MEF,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = 2,
    .CreerAbsentFichierProfesseur = CreerProgrammeMEFFichierProfesseur};
static_assert(EstDescriptionValide(DESCRIPTION_PROGRAMME_MEF));

// The cascade deletes rows of the two tables registered after it, so no MEF may be deleted before
// this function has returned.
void InitialiserMEF() {
  TTableDomaine& mefs = EnregistrerTableDomaine(DESCRIPTION_MEF);
  mefs.DefinirCascadeSuppression(SupprimerDependancesMEF);
  EnregistrerTableDomaine(DESCRIPTION_RELATION_CLASSE_MEF);
  EnregistrerTableDomaine(DESCRIPTION_PROGRAMME_MEF);
  EnregistrerClassesOrdres<TOrdreModifierMatriculeMEF>();
}

// Turns the alias lists of the header into definitions, among them TableMEF and SupprimerTousMEF;
// an alias is added in the header's list, not here.
KORVALE_DEFINIR_ALIAS(ALIAS_MEF, TableMEF, DESCRIPTION_MEF, CMef)
KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_CLASSE_MEF, TableRelationClasseMEF,
                      DESCRIPTION_RELATION_CLASSE_MEF, ChampRelationClasseMEF)
KORVALE_DEFINIR_ALIAS(ALIAS_PROGRAMME_MEF, TableProgrammeMEF, DESCRIPTION_PROGRAMME_MEF, ChampProgrammeMEF)

uint8_t ModaliteProgrammeMEF(char lettre) {
  // Only capitals match: 's' gives 0 like any unlisted character.
  switch (lettre) {
    case 'S': return 1;
    case 'O': return 2;
    case 'F': return 3;
    case 'N': return 4;
    case 'X': return 5;
    default: return 0;
  }
}

// Zero, an unknown number and a failed copy all give an empty text, which a caller cannot tell
// from a MEF with an empty label.
std::string DonnerLibelleMEFDeNumero(uint32_t numero) {
  TArticleMEF a{};
  return numero != 0 && TableMEF().Existe(numero) && CopierArticleXi(TableMEF().Xi(), numero, &a) ? a.Libelle.Lire()
                                                                                                 : std::string();
}

// The model's label stays empty, so the search starts ahead of every label of the two codes, and
// the lambda accepts records only while both codes still match.
bool RechercherMEF(std::string_view codeFormation, std::string_view codeSpecialite) {
  TArticleMEF modele{};
  modele.CodeFormation.Ecrire(codeFormation);
  modele.CodeSpecialite.Ecrire(codeSpecialite);
  const std::vector<uint32_t> trouves = TableMEF().NumerosDepuis(CLE_CODES_MEF, &modele, [&](const uint8_t* a) {
    const TArticleMEF m = ArticleDeOctets<TArticleMEF>(a);
    return ComparerChainesSansCasse(&m.CodeFormation, &modele.CodeFormation, sizeof m.CodeFormation) == 0 &&
           ComparerChainesSansCasse(&m.CodeSpecialite, &modele.CodeSpecialite, sizeof m.CodeSpecialite) == 0;
  });
  // Reading the first match makes it the current MEF; with no match nothing is read.
  return !trouves.empty() && LireArticleXi(TableMEF().Xi(), trouves.front());
}

bool MEFEstUtilise() {
  const uint32_t mef = TableMEF().NumeroCourant();
  if (!TableMEF().Existe(mef)) return false;
  // The callback's true ends the walk at the first class found; students are looked up only when
  // no class follows the MEF.
  return ParcourirClassesDuMEF(mef, [] { return true; }) || EstReferenceVers(".MEF", mef, ".ELE");
}

bool CreerMEF(std::string_view codeFormation, std::string_view codeSpecialite, std::string_view libelle) {
  // Zeroed first, since the whole struct is handed over as bytes: the national code starts empty
  // and is set afterwards through ModifierCodeMEF.
  TArticleMEF a{};
  a.CodeFormation.Ecrire(codeFormation);
  a.CodeSpecialite.Ecrire(codeSpecialite);
  a.Libelle.Ecrire(libelle);
  return TableMEF().Creer(reinterpret_cast<const uint8_t*>(&a));
}

// False means that there was no current MEF. The dependants are not handled here but by the
// cascade attached in InitialiserMEF.
bool SupprimerMEF() {
  TTableDomaine& t = TableMEF();
  if (!t.Existe(t.NumeroCourant())) return false;
  t.Supprimer();
  return true;
}

namespace {
// Before the MEF goes: its programmes (their services freed by their field's rule), its class
// relations.
void SupprimerDependancesMEF() {
  TTableDomaine& t = TableMEF();
  // Kept in a local, because the deletions below may move the table's current record.
  const uint32_t mef = t.NumeroCourant();
  ParcourirProgrammesDuMEF(mef, [] { return TableProgrammeMEF().Supprimer(); });
  ParcourirClassesDuMEF(mef, [] { return TableRelationClasseMEF().Supprimer(); });
  // Makes the MEF current again, so that the deletion that follows this cascade acts on it and not
  // on another record.
  LireArticleXi(t.Xi(), mef);
}
}  // namespace

bool ModifierCodeMEF(std::string_view code) {
  return ExecuterOrdreChampParIdent<TOrdreModifierMatriculeMEF>(TableMEF(), TableMEF().NumeroCourant(), code);
}
bool ModifierCodeMEFDeNumero(uint32_t numero, std::string_view code) {
  // Lives until the function returns, so changing another MEF's code does not leave the caller's
  // current record moved.
  TTableDomaine::TPosition position(TableMEF());
  return ExecuterOrdreChampParIdent<TOrdreModifierMatriculeMEF>(TableMEF(), numero, code);
}

bool CreerRelationClasseMEF(uint32_t classe, uint32_t mef) {
  // Zero is tested on its own, so class 0 is refused whatever the existence test answers for it.
  if (!ExisteDansTableDomaine(".CLA", classe) || classe == 0 || !TableMEF().Existe(mef)) return false;
  TArticleRelationClasseMEF a{};
  a.Classe = classe;
  a.MEF = mef;
  return TableRelationClasseMEF().Creer(reinterpret_cast<const uint8_t*>(&a));
}

// Returns the first relation in key order, so a class linked to MEFs 4 and 9 gives 4. No class or
// no relation gives 0.
uint32_t DonnerMEFDeClasse(uint32_t classe) {
  if (classe == 0) return 0;
  TTableDomaine& t = TableRelationClasseMEF();
  const std::vector<uint32_t> r = NumerosParChamp(t, CLE_CLASSE_RELATION_MEF, &TArticleRelationClasseMEF::Classe, classe);
  return r.empty() ? 0 : CopieArticle<TArticleRelationClasseMEF>(t, r.front()).MEF;
}

bool CreerProgrammeMEF(uint32_t matiere, uint32_t mef, uint8_t modalite) {
  // The same tests as for a class relation; a triple already present is left to the table's unique
  // key.
  if (!ExisteDansTableDomaine(".MAT", matiere) || matiere == 0 || !TableMEF().Existe(mef)) return false;
  TArticleProgrammeMEF a{};
  a.Matiere = matiere;
  a.MEF = mef;
  a.Modalite = modalite;
  return TableProgrammeMEF().Creer(reinterpret_cast<const uint8_t*>(&a));
}

// Key 2 has three segments, so all three values must be filled in for an exact match.
bool PositionnerProgrammeMEF(uint32_t matiere, uint32_t mef, uint8_t modalite) {
  TArticleProgrammeMEF modele{};
  modele.Matiere = matiere;
  modele.MEF = mef;
  modele.Modalite = modalite;
  return TableProgrammeMEF().Rechercher(CLE_PROGRAMME_MEF, reinterpret_cast<const uint8_t*>(&modele));
}

bool ParcourirProgrammesDuMEF(uint32_t mef, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableProgrammeMEF();
  // The numbers are gathered before the walk starts, so a callback may delete the current row
  // without disturbing the list; the cascade depends on this.
  return t.ParcourirNumeros(NumerosParChamp(t, CLE_MEF_PROGRAMME, &TArticleProgrammeMEF::MEF, mef), traitement);
}

// Works like the programme walk, on the key that starts with the MEF.
bool ParcourirClassesDuMEF(uint32_t mef, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableRelationClasseMEF();
  return t.ParcourirNumeros(NumerosParChamp(t, CLE_MEF_RELATION_CLASSE, &TArticleRelationClasseMEF::MEF, mef),
                            traitement);
}

}  // namespace korvale
