/*
 * Keeps two linked tables of ready-made comments, families and the appreciations inside them, and
 * fills them from session requests, merged teachers' files, appreciation files and the import from
 * another base. A TGenerique value holds what differs between the tables, so that most request
 * handlers and the teacher merge are written once as templates. The file readers and the import
 * settle a record's owner before they search or create, because the owner is part of key 2.
 * Families must come before appreciations, whose Famille has to resolve in this base. The routines
 * share each table's current record, which searches and creations move.
 */
#include "domain/grades/KorAppreciationGenerique.h"

#include <map>
#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "users/DroitsSession.h"

namespace korvale {

#define CHAMPS_FAMILLE_GENERIQUE(X)                                                                   \
  X(Ident, champ::Valeur) X(Supprime, champ::Valeur) X(Genre, champ::Valeur) \
  X(Proprietaire, champ::Reference(".PRO").Effacer()) X(Nom, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampFamilleGenerique, TArticleFamilleGenerique, CHAMPS_FAMILLE_GENERIQUE)
#undef CHAMPS_FAMILLE_GENERIQUE
#define CHAMPS_APPRECIATION_GENERIQUE(X)                                                             \
  X(Ident, champ::Valeur) X(Supprime, champ::Valeur) X(Famille, champ::Reference(".FGN").Effacer()) \
  X(Texte, champ::Texte) X(Proprietaire, champ::Reference(".PRO").Effacer())
KORVALE_CHAMPS_TABLE(ChampAppreciationGenerique, TArticleAppreciationGenerique, CHAMPS_APPRECIATION_GENERIQUE)
#undef CHAMPS_APPRECIATION_GENERIQUE

namespace {
namespace CF = ChampFamilleGenerique;
namespace CA = ChampAppreciationGenerique;
// Key 1 is the ident order and the keys a table declares are numbered from 2, so this is the
// single key in each of the CLES_ arrays below.
constexpr int32_t CLE_GENERIQUE = 2;
// The file record leaves out Position and puts the owner after the name, unlike the memory record:
// 4 + 1 + 1 + 51 + 3 + 4 = 64 bytes, the Taille declared below. Reordering these places changes
// the file format.
inline constexpr TPlaceFichier PLACES_FAMILLE_GENERIQUE[] = {
    {CF::Ident}, {CF::Supprime}, {CF::Genre}, {CF::Nom}, Bourrage(3), {CF::Proprietaire}};
// Here the sum is 4 + 1 + 3 + 4 + 256 + 4 = 272 bytes, which is the memory record's 276 without
// the four bytes of Position.
inline constexpr TPlaceFichier PLACES_APPRECIATION_GENERIQUE[] = {
    {CA::Ident}, {CA::Supprime}, Bourrage(3), {CA::Famille}, {CA::Texte}, {CA::Proprietaire}};

template <class TArticle>
const uint8_t* Octets(const TArticle& a) {
  return reinterpret_cast<const uint8_t*>(&a);
}

// Turns a teacher's ident into a record number, the form in which owners are stored. The answer is
// 0 when the teacher table is not registered or the ident is 0, and callers take 0 as no teacher.
uint32_t ReferenceProfesseur(uint32_t ident) {
  const TTableDomaine* professeurs = DonnerTableDomaine(".PRO");
  return professeurs != nullptr && ident != 0 ? professeurs->DonnerReference(ident) : 0;
}

// A record of that owner may be changed by the teacher `professeur` (a record number; 0: an
// administration session or merge, which may change everything).
bool EstModifiablePar(uint32_t professeur, uint32_t proprietaire, bool administration) {
  // The test against 0 is needed because 0 is also the owner of the school's records: without it,
  // a teacher session with no known teacher would match them and could change them.
  return administration || (professeur != 0 && proprietaire == professeur);
}
// The teacher of the merge or appreciation file being read, as a record number (0: none).
uint32_t ProfesseurDeFusion() { return ReferenceProfesseur(static_cast<uint32_t>(DonnerProfesseurFusion())); }

// What the two tables' requests and readers do alike.
struct TGenerique {
  // A function instead of a reference, so that the constants FAMILLES and APPRECIATIONS can be
  // built before the tables are registered.
  TTableDomaine& (*Table)();
  // With this offset the owner can be read from the raw bytes of either record type: 12 in a
  // family, 272 in an appreciation.
  uint16_t OffsetProprietaire;
  int16_t ChampTexte;  // the family's name, the appreciation's text
  // Works on the table's current record. Its result must not be read as success, since the
  // family's version answers false even after deleting.
  bool (*SupprimerCourant)();
  void (*SupprimerTous)();
};
uint32_t ProprietaireDe(const TGenerique& g, const uint8_t* article) {
  return octets_le::LireU32(article + g.OffsetProprietaire);
}
// Existence is tested first, so an owner is read only from a record that is really there.
bool EstCourantModifiableParSession(const TGenerique& g) {
  TTableDomaine& t = g.Table();
  return t.Existe(t.NumeroCourant()) && EstGeneriqueModifiableParSession(ProprietaireDe(g, t.Article()));
}

// ---- Requests ---- (the same rows for both tables but the creations, over their TGenerique)
template <const TGenerique& G>
bool ModifierArticleGeneriqueRecu(TContexteRequete& r) {
  TTableDomaine& t = r.Table();
  // The buffer starts as zeroes, so a field that the file layout does not carry, such as Position,
  // holds no stray value.
  std::vector<uint8_t> article(t.Description().TailleMemoire);
  t.VersMemoire(t.DispositionCourante(), r.Octets(0), article.data(), CM_Modification);
  // Both owners are checked, the stored one and the received one. Teacher 7 can therefore neither
  // change a record of teacher 9 nor hand its own record to the school by sending owner 0.
  return EstCourantModifiableParSession(G) && EstGeneriqueModifiableParSession(ProprietaireDe(G, article.data())) &&
         t.ModifierArticle(article.data());
}
template <const TGenerique& G>
bool ModifierTexteGeneriqueRecu(TContexteRequete& r) {
  // ChampTexte picks the family's name or the appreciation's text, and the operation of the
  // request is passed on, so one body serves the 0x0201 row of both tables.
  return EstCourantModifiableParSession(G) && r.Table().ModifierTexte(G.ChampTexte, r.Texte(0), r.Operation());
}
template <const TGenerique& G>
bool SupprimerGeneriqueRecu(TContexteRequete&) {
  // The comma drops the result of the deletion and answers true, because SupprimerFamilleGenerique
  // returns false in every case.
  return EstCourantModifiableParSession(G) && (G.SupprimerCourant(), true);
}
// A teacher may not empty the school's lists.
bool EstHorsModeProfesseur() { return !EstModeProfesseur(); }
// No owner is checked here. The 0x0301 rows carry EstHorsModeProfesseur for that, so any new row
// that uses this handler needs the same condition.
template <const TGenerique& G>
bool SupprimerTousGeneriquesRecu(TContexteRequete&) {
  return G.SupprimerTous(), true;
}

// 0x80680100: kind, name (a length byte and 50 characters), the owner's ident at 52.
inline constexpr TChampRequete LU_CREATION_FAMILLE_GENERIQUE[] = {lu::Octet, lu::Texte(50), lu::Reference(".PRO")};
bool CreerFamilleGeneriqueRecue(TContexteRequete& r) {
  // The indexes follow LU_CREATION_FAMILLE_GENERIQUE: 0 the kind, 1 the name, 2 the owner. In a
  // teacher's session the owner sent must be that teacher, so a school family (owner 0) is
  // refused.
  return EstGeneriqueModifiableParSession(r.Reference(2)) && CreerFamilleGenerique(r.U8(0), r.Texte(1), r.Reference(2));
}
// 0x80690100: the family's ident at 4, the text at 8, the owner's ident at 264.
inline constexpr TChampRequete LU_CREATION_APPRECIATION_GENERIQUE[] = {lu::Bourrage(4), lu::Reference(".FGN"),
                                                                       lu::Texte(255), lu::Reference(".PRO")};
bool CreerAppreciationGeneriqueRecue(TContexteRequete& r) {
  // The leading padding counts as field 0, which makes the family field 1, the text 2 and the
  // owner 3. A family reference of 0 is refused before anything else is looked at.
  return r.Reference(1) != 0 && EstGeneriqueModifiableParSession(r.Reference(3)) &&
         CreerAppreciationGenerique(r.Reference(1), r.Texte(2), r.Reference(3));
}

// These two objects are template arguments by reference, so they need static storage and must be
// defined before the request tables that name them.
const TGenerique FAMILLES = {TableFamilleGenerique, offsetof(TArticleFamilleGenerique, Proprietaire), CF::Nom,
                             SupprimerFamilleGenerique, SupprimerToutesFamillesGeneriques};
const TGenerique APPRECIATIONS = {TableAppreciationGenerique, offsetof(TArticleAppreciationGenerique, Proprietaire),
                                  CA::Texte, SupprimerAppreciationGenerique, SupprimerToutesAppreciationsGeneriques};

inline constexpr TChampRequete LU_NOM_FAMILLE_GENERIQUE[] = {lu::TexteCompte(50)};
// Each code is the low half of a request number, and the high half comes from the Famille of the
// description: 0x0100 with 0x68 makes 0x80680100. Rows of the Parametre form use the shared
// handlers, which work on the current record.
inline constexpr TRequeteTable REQUETES_FAMILLE_GENERIQUE[] = {
    {0x0100, LU_CREATION_FAMILLE_GENERIQUE, CreerFamilleGeneriqueRecue},
    {0x0200, lu::UN_ARTICLE, ModifierArticleGeneriqueRecu<FAMILLES>, TFormeRequete::Parametre},
    {0x0201, LU_NOM_FAMILLE_GENERIQUE, ModifierTexteGeneriqueRecu<FAMILLES>, TFormeRequete::Parametre},
    {0x0300, {}, SupprimerGeneriqueRecu<FAMILLES>, TFormeRequete::Parametre},
    {0x0301, {}, SupprimerTousGeneriquesRecu<FAMILLES>, TFormeRequete::Table, EstHorsModeProfesseur},
};
inline constexpr TRequeteTable REQUETES_APPRECIATION_GENERIQUE[] = {
    {0x0100, LU_CREATION_APPRECIATION_GENERIQUE, CreerAppreciationGeneriqueRecue},
    {0x0200, lu::UN_ARTICLE, ModifierArticleGeneriqueRecu<APPRECIATIONS>, TFormeRequete::Parametre},
    {0x0201, lu::UN_TEXTE_COMPTE, ModifierTexteGeneriqueRecu<APPRECIATIONS>, TFormeRequete::Parametre},
    {0x0300, {}, SupprimerGeneriqueRecu<APPRECIATIONS>, TFormeRequete::Parametre},
    {0x0301, {}, SupprimerTousGeneriquesRecu<APPRECIATIONS>, TFormeRequete::Table, EstHorsModeProfesseur},
};
}  // namespace

inline constexpr TDispositionFichier DISPOSITIONS_FAMILLE_GENERIQUE[] = {{.Taille = 64, .Places = PLACES_FAMILLE_GENERIQUE}};
// The mark is the first segment, so a search must clear it to find an unmarked record. The owner
// is also part of the key: the school and teacher 7 may both have a family of the same kind and
// name, but one owner cannot have two whose names differ only by case.
inline constexpr TCleTable CLES_FAMILLE_GENERIQUE[] = {
    {true,
     {KORVALE_SEGMENT(TArticleFamilleGenerique, Supprime, ComparerOctets),
      KORVALE_SEGMENT(TArticleFamilleGenerique, Genre, ComparerOctets),
      KORVALE_SEGMENT(TArticleFamilleGenerique, Nom, ComparerChainesSansCasse),
      KORVALE_SEGMENT(TArticleFamilleGenerique, Proprietaire, ComparerCardinaux)}}};
inline constexpr TDescriptionTable DESCRIPTION_FAMILLE_GENERIQUE = {.Extension = ".FGN",
                                                                    .Code = 104,
                                                                    .Compteur = 105,
                                                                    .Famille = 0x68,
                                                                    .TailleMemoire = sizeof(TArticleFamilleGenerique),
                                                                    .Champs = CF::CHAMPS,
                                                                    .Dispositions = DISPOSITIONS_FAMILLE_GENERIQUE,
                                                                    .Cles = CLES_FAMILLE_GENERIQUE,
                                                                    .Requetes = REQUETES_FAMILLE_GENERIQUE};
static_assert(EstDescriptionValide(DESCRIPTION_FAMILLE_GENERIQUE));

inline constexpr TDispositionFichier DISPOSITIONS_APPRECIATION_GENERIQUE[] = {
    {.Taille = 272, .Places = PLACES_APPRECIATION_GENERIQUE}};
// Famille comes straight after the mark, which keeps the unmarked appreciations of one family side
// by side in key order. CompterAppreciationsDeLaFamille depends on this order.
inline constexpr TCleTable CLES_APPRECIATION_GENERIQUE[] = {
    {true,
     {KORVALE_SEGMENT(TArticleAppreciationGenerique, Supprime, ComparerOctets),
      KORVALE_SEGMENT(TArticleAppreciationGenerique, Famille, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleAppreciationGenerique, Proprietaire, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleAppreciationGenerique, Texte, ComparerChainesSansCasse)}}};
// The 105 here is a table code, used when idents are matched during a merge. The 105 in the
// family's description is a counter word, a separate numbering.
inline constexpr TDescriptionTable DESCRIPTION_APPRECIATION_GENERIQUE = {
    .Extension = ".AGN",
    .Code = 105,
    .Compteur = 106,
    .Famille = 0x69,
    .TailleMemoire = sizeof(TArticleAppreciationGenerique),
    .Champs = CA::CHAMPS,
    .Dispositions = DISPOSITIONS_APPRECIATION_GENERIQUE,
    .Cles = CLES_APPRECIATION_GENERIQUE,
    .Requetes = REQUETES_APPRECIATION_GENERIQUE};
static_assert(EstDescriptionValide(DESCRIPTION_APPRECIATION_GENERIQUE));

namespace {

// ---------------------------------------------------------------- files

// Reads `nombre` records of the table's mono-file layout of `version`, each converted (file
// idents translated while correspondences exist) and handed to `traiter` with its file ident.
template <class TArticle, class Traiter>
void LireArticlesGeneriques(TTableDomaine& t, TFlux& flux, int32_t nombre, const TypeVersion& version, Traiter&& traiter) {
  const TDispositionFichier& f = t.DispositionMonoFichierDeVersion(version);
  std::vector<uint8_t> tampon(f.Taille);
  for (int32_t i = 0; i < nombre; ++i) {
    // Anything shorter than a whole record is reported before the conversion is attempted.
    if (flux.Lire(tampon.data(), f.Taille) != f.Taille) VerifierLectureFichier(-1);
    // A fresh zeroed record on each turn keeps values of the previous record from reaching the
    // next one.
    TArticle lu{};
    t.VersMemoire(f, tampon.data(), reinterpret_cast<uint8_t*>(&lu), CM_Creation);
    // The file ident is taken from the raw buffer, where Ident is the first place of both layouts.
    // It must be the number as written in the file, because the file's other records refer to that
    // number.
    traiter(lu, static_cast<int32_t>(octets_le::LireU32(tampon.data())));
  }
}

// A teacher's file (per record): the record, unmarked, is looked up in key 2; found, a mark
// deletes it (a family with its appreciations), otherwise the file's ident stands for it; not
// found and unmarked, it is created for its owner (the file's teacher when it names none). Only
// the teacher's own records are touched.
template <class TArticle>
void FusionnerGenerique(const TGenerique& g, TArticle& lu, int32_t identFichier, bool (*creer)(const TArticle&)) {
  TTableDomaine& t = g.Table();
  const uint32_t professeur = ProfesseurDeFusion();
  // This looks at the raw value and not at `professeur`: a file whose teacher has no record here
  // gives `professeur` 0 without being an administration merge, and so it may change nothing.
  const bool administration = DonnerProfesseurFusion() == 0;
  const uint8_t marque = lu.Supprime;
  // The mark is kept aside and cleared because it is the first segment of key 2; a marked record
  // would be searched among marked ones and its unmarked twin would be missed.
  lu.Supprime = 0;
  // This has to precede the search, since the owner is part of the key. In an administration merge
  // `professeur` is 0 and the record stays the school's.
  if (lu.Proprietaire == 0) lu.Proprietaire = professeur;
  // A successful search also makes the record current, which the deletion and IdentCourant below
  // rely on.
  if (t.Rechercher(CLE_GENERIQUE, Octets(lu))) {
    if (!EstModifiablePar(professeur, lu.Proprietaire, administration)) return VerifierLectureFichier();
    if (marque != 0) return static_cast<void>(g.SupprimerCourant());
    // Ties the file's ident to the ident found here. If family 12 of the file is family 40 in this
    // base, appreciations read later with family 12 can be attached to 40.
    AjouterCorrespondanceIdent(t.Description().Code, identFichier, static_cast<int32_t>(t.IdentCourant()));
  } else if (marque == 0 && EstModifiablePar(professeur, lu.Proprietaire, administration) && creer(lu)) {
    AjouterCorrespondanceIdent(t.Description().Code, identFichier, static_cast<int32_t>(t.IdentCourant()));
  }
  VerifierLectureFichier();
}

// Passes on only the kind, name and owner; the position and ident of the source record mean
// nothing in this base.
bool CreerFamilleFusionnee(const TArticleFamilleGenerique& a) {
  return CreerFamilleGenerique(a.Genre, a.Nom.Lire(), a.Proprietaire);
}
// Refuses an appreciation without an owner, which can still happen in an administration merge, and
// one whose family reference came out as 0. The import needs owner 0 and so uses its own creator.
bool CreerAppreciationFusionnee(const TArticleAppreciationGenerique& a) {
  return a.Proprietaire != 0 && a.Famille != 0 && CreerAppreciationGenerique(a.Famille, a.Texte.Lire(), a.Proprietaire);
}

// An appreciation file's family: merged with the school's family of that kind and name, else
// the teacher's, else created for the teacher. Without merging, created (a teacher's file
// creates only the teacher's own families).
void LireFamilleDeFichierAppreciations(TArticleFamilleGenerique& lu, int32_t identFichier) {
  TTableDomaine& t = TableFamilleGenerique();
  const uint32_t professeur = ProfesseurDeFusion();
  const bool fusion = ExistentCorrespondances();
  // Cleared so that the key search meets unmarked families.
  lu.Supprime = 0;
  bool trouve = false;
  if (fusion) {
    lu.Proprietaire = 0;
    trouve = t.Rechercher(CLE_GENERIQUE, Octets(lu));
    // The owner is changed before the second search and stays that way, so a family found under
    // neither owner is then created for the teacher. Without a teacher this search would only
    // repeat the first one and is skipped.
    lu.Proprietaire = professeur;
    if (!trouve && professeur != 0) trouve = t.Rechercher(CLE_GENERIQUE, Octets(lu));
  } else if (professeur != 0) {
    lu.Proprietaire = professeur;
  }
  // Creation is tried only when nothing was found. In both cases the current record is then the
  // wanted family, and its ident answers for the file's ident under table code 104.
  if (trouve || CreerFamilleFusionnee(lu))
    AjouterCorrespondanceIdent(104, identFichier, static_cast<int32_t>(t.IdentCourant()));
  VerifierLectureFichier();
}

void LireAppreciationDeFichierAppreciations(TArticleAppreciationGenerique& lu) {
  const uint32_t professeur = ProfesseurDeFusion();
  // While merging, the file's owner is always replaced, and with no teacher the appreciation
  // becomes the school's (owner 0). Outside a merge and without a teacher, the owner in the file
  // is kept.
  if ((ExistentCorrespondances() || professeur != 0)) lu.Proprietaire = professeur;
  // Family 0 means that no family could be resolved, so the appreciation is passed over. The
  // result of the creation is not used and reading goes on with the next record.
  if (lu.Famille != 0) CreerAppreciationGenerique(lu.Famille, lu.Texte.Lire(), lu.Proprietaire);
  VerifierLectureFichier();
}

// A teachers' file merged, or an appreciation file read.
template <class TArticle>
void InstallerMonoFichierGenerique(TTableDomaine& t, const TGenerique& g, bool (*creer)(const TArticle&),
                                   void (*fichierAppreciations)(TArticle&, int32_t)) {
  // The first function decides whether the special reading applies, the second does it. It keeps
  // `g` by reference, so the argument must outlive the registration, as the namespace constants
  // FAMILLES and APPRECIATIONS do.
  t.DetournerLectureMonoFichier(
      [](const TypeVersion&) { return EstModeFichierProfesseur() || EstLectureFichierAppreciations(); },
      [&g, creer, fichierAppreciations](TFlux& flux, int32_t nombre, const TypeVersion& version) {
        // The teacher mode is tested first and wins if both conditions hold.
        if (EstModeFichierProfesseur())
          LireArticlesGeneriques<TArticle>(g.Table(), flux, nombre, version, [&](TArticle& lu, int32_t ident) {
            FusionnerGenerique(g, lu, ident, creer);
          });
        else
          LireArticlesGeneriques<TArticle>(g.Table(), flux, nombre, version, fichierAppreciations);
      });
}

// Fits the two-argument form that LireArticlesGeneriques calls; the file ident is not needed, as
// no correspondence is kept for appreciations read this way.
void LireAppreciationDeFichier(TArticleAppreciationGenerique& lu, int32_t) { LireAppreciationDeFichierAppreciations(lu); }

}  // namespace

void InitialiserAppreciationGenerique() {
  InstallerMonoFichierGenerique<TArticleFamilleGenerique>(EnregistrerTableDomaine(DESCRIPTION_FAMILLE_GENERIQUE),
                                                          FAMILLES, CreerFamilleFusionnee,
                                                          LireFamilleDeFichierAppreciations);
  InstallerMonoFichierGenerique<TArticleAppreciationGenerique>(
      EnregistrerTableDomaine(DESCRIPTION_APPRECIATION_GENERIQUE), APPRECIATIONS, CreerAppreciationFusionnee,
      LireAppreciationDeFichier);
}

KORVALE_DEFINIR_ALIAS(ALIAS_FAMILLE_GENERIQUE, TableFamilleGenerique, DESCRIPTION_FAMILLE_GENERIQUE, CF)
KORVALE_DEFINIR_ALIAS(ALIAS_APPRECIATION_GENERIQUE, TableAppreciationGenerique,
                      DESCRIPTION_APPRECIATION_GENERIQUE, CA)

bool EstGeneriqueModifiableParSession(uint32_t proprietaire) {
  // Without a teacher's record the number passed is 0, so a teacher session then gets nothing.
  // With teacher 7 connected, owner 7 is accepted and owners 0 and 9 are refused; outside teacher
  // mode every owner is accepted.
  return EstModifiablePar(AvecFicheProfesseur() ? DonnerProfesseurConnecte() : 0, proprietaire, !EstModeProfesseur());
}

// ---------------------------------------------------------------- families

bool CreerFamilleGenerique(uint8_t genre, std::string_view nom, uint32_t proprietaire) {
  TArticleFamilleGenerique a{};
  a.Genre = genre;
  a.Nom.Ecrire(nom);
  a.Proprietaire = proprietaire;
  return TableFamilleGenerique().Creer(Octets(a));
}

bool RenommerFamilleGenerique(std::string_view nom) { return TableFamilleGenerique().ModifierTexte(CF::Nom, nom, 0x0201); }

bool SupprimerFamilleGenerique() {
  TTableDomaine& t = TableFamilleGenerique();
  // The number is kept because it is needed during the walk over the appreciations and again to
  // read the family back.
  const uint32_t famille = t.NumeroCourant();
  if (!t.Existe(famille)) return false;
  // This and the next object live until the function returns, so the deletions of the
  // appreciations and of the family fall under the same processing.
  TTraitementEnCours traitement(t.CodeRequete(0x0300));
  TModificationBase modification;
  // Appreciations go first, so that none is left pointing to a deleted family. The callback
  // returns false to let the walk continue to the end.
  TableAppreciationGenerique().Parcourir([famille] {
    if (AppreciationGeneriqueCourante().Famille == famille) SupprimerAppreciationGenerique();
    return false;
  });
  // Supprimer acts on the current record, so the family is read again by number first.
  if (LireArticleXi(t.Xi(), famille)) t.Supprimer();
  return false;
}

void SupprimerToutesFamillesGeneriques() {
  TTableDomaine& t = TableFamilleGenerique();
  TTraitementEnCours traitement(t.CodeRequete(0x0301));
  TModificationBase modification;
  // SupprimerFamilleGenerique can serve as the callback because it always returns false; a true
  // would end the walk early.
  t.Parcourir(SupprimerFamilleGenerique);
}

bool FamilleGeneriqueAUneAppreciation() {
  TTableDomaine& t = TableFamilleGenerique();
  return t.Existe(t.NumeroCourant()) && CompterAppreciationsDeLaFamille(t.NumeroCourant()) != 0;
}

uint32_t CompterAppreciationsDeLaFamille(uint32_t famille) {
  if (famille == 0) return 0;
  // Zeroes everywhere but in Famille make the model sort before the family's unmarked records, so
  // the walk starts at the head of their run.
  TArticleAppreciationGenerique modele{};
  modele.Famille = famille;
  uint32_t n = 0;
  // The walk ends at the first record that fails the condition. For keys (mark, family, owner) of
  // (0, 5, 0), (0, 5, 7) and (0, 6, 0), counting family 5 gives 2 and stops at the third.
  TableAppreciationGenerique().ParcourirDepuis(
      CLE_GENERIQUE, Octets(modele),
      [famille](const uint8_t* a) {
        const TArticleAppreciationGenerique r = ArticleDeOctets<TArticleAppreciationGenerique>(a);
        return r.Supprime == 0 && r.Famille == famille;
      },
      [&n] { return ++n, false; });
  return n;
}

// ---------------------------------------------------------------- appreciations

bool CreerAppreciationGenerique(uint32_t famille, std::string_view texte, uint32_t proprietaire) {
  TTableDomaine& t = TableAppreciationGenerique();
  // The refusal is noted on the appreciation table itself, because Creer is not reached for a
  // missing family.
  if (famille == 0 || !TableFamilleGenerique().Existe(famille)) {
    t.RefuserCreation();
    return false;
  }
  TArticleAppreciationGenerique a{};
  a.Famille = famille;
  a.Texte.Ecrire(texte);
  a.Proprietaire = proprietaire;
  return t.Creer(Octets(a));
}

bool ModifierTexteAppreciationGenerique(std::string_view texte) {
  return TableAppreciationGenerique().ModifierTexte(CA::Texte, texte, 0x0201);
}

// Takes every appreciation whatever its owner and leaves the families in place.
void SupprimerToutesAppreciationsGeneriques() {
  TTableDomaine& t = TableAppreciationGenerique();
  TTraitementEnCours traitement(t.CodeRequete(0x0301));
  TModificationBase modification;
  t.Parcourir(SupprimerAppreciationGenerique);
}

// ---------------------------------------------------------------- import

namespace {
// The records of table `t` in base `autreBase`, copied (memory records).
template <class TArticle>
std::vector<std::pair<uint32_t, TArticle>> ArticlesDeBase(TTableDomaine& t, int32_t autreBase) {
  std::vector<std::pair<uint32_t, TArticle>> articles;
  // The other base is current only while this object lives. The records are copied out meanwhile,
  // so callers write once their own base is current again.
  TIndiceBaseTemporaire autre(autreBase);
  t.Parcourir([&] { return articles.emplace_back(t.NumeroCourant(), ArticleDe<TArticle>(t)), false; });
  return articles;
}
// Finds `importe` by key 2 or creates it (`creer`), then gives it every field of the imported
// record but position and ident; answers its record number (0 when it could not be made).
template <class TArticle, class Creer>
uint32_t ImporterGenerique(TTableDomaine& t, TArticle importe, Creer&& creer) {
  importe.Supprime = 0;
  // The search ignores case, so an imported "TRAVAIL" finds an existing "Travail", and the update
  // below then gives it the imported spelling. Either branch leaves the right record current.
  if (!t.Rechercher(CLE_GENERIQUE, Octets(importe)) && !creer(importe)) return 0;
  t.ModifierArticle(Octets(importe));
  return t.NumeroCourant();
}
}  // namespace

void ImporterAppreciationsGeneriques(int32_t autreBase) {
  // A base is not imported into itself.
  if (autreBase == IndiceBaseCourante()) return;
  TTableDomaine& familles = TableFamilleGenerique();
  TTableDomaine& appreciations = TableAppreciationGenerique();
  std::map<uint32_t, uint32_t> traduction;  // the other base's family -> this base's
  for (auto [numero, f] : ArticlesDeBase<TArticleFamilleGenerique>(familles, autreBase)) {
    if (f.Proprietaire != 0) continue;
    // A family that could not be made answers 0 and gets no entry, which later leaves out its
    // appreciations.
    if (const uint32_t ici = ImporterGenerique(familles, f, CreerFamilleFusionnee)) traduction[numero] = ici;
  }
  for (auto [numero, a] : ArticlesDeBase<TArticleAppreciationGenerique>(appreciations, autreBase)) {
    const auto famille = traduction.find(a.Famille);
    if (a.Proprietaire != 0 || famille == traduction.end()) continue;
    // The number must be translated before the search, since Famille is part of key 2: if family
    // 12 there became 40 here, the appreciation is looked up and created under 40.
    a.Famille = famille->second;
    // CreerAppreciationFusionnee cannot be used here because it refuses owner 0, the only owner
    // that gets this far.
    ImporterGenerique(appreciations, a, [](const TArticleAppreciationGenerique& x) {
      return CreerAppreciationGenerique(x.Famille, x.Texte.Lire(), 0);
    });
  }
}

}  // namespace korvale
