/*
 * Defines the report-card kinds table: its file layouts by version, its default contents, its
 * requests and the repairs applied to older bases. InitialiserBulletin registers the table and
 * connects it to teachers' files, the import from another base, the appreciation grid and the end
 * of a conversion. Names are the working identity of a record: creation, search, renaming and
 * import cut them in the same way, and the standard kind is recognised by name alone. Most readers
 * go from a class and a period to a record number, then read the record. Routines that work on the
 * current record need the table to be positioned beforehand.
 */
#include "domain/grades/KorBulletin.h"

#include <algorithm>

#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorTablesTravailNotes.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorGroupe.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/TranslateurCle.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetBase.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_BULLETIN(X)                                                                                           \
  X(Ident, champ::Valeur) X(Nom, champ::Texte) X(ValeurA, champ::Valeur) X(Sections, champ::Valeur)                  \
      X(ValeurB, champ::Valeur) X(ValeurC, champ::Valeur) X(Blocs, champ::Valeur) X(PhasesOrientation, champ::Valeur) \
          X(Options1a6, champ::Valeur) X(ToujoursUn, champ::Valeur) X(Options7a35, champ::Valeur)                    \
              X(Options36a37, champ::Valeur) X(ValeurD, champ::Valeur) X(Responsable, champ::Texte)                  \
                  X(Entete, champ::Texte) X(Attestation1, champ::Valeur) X(Options38a41, champ::Valeur)              \
                      X(Attestation2, champ::Valeur) X(Attestation3, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampBulletin, TArticleBulletin, CHAMPS_BULLETIN)
#undef CHAMPS_BULLETIN

namespace {
namespace CB = ChampBulletin;
using ABul = TArticleBulletin;

// The keys declared in CLES_BULLETIN are numbered from 2, so the position is key 2 and the name is
// key 3.
constexpr int32_t CLE_NOM_BULLETIN = 3;
constexpr uint16_t LARGEUR_SEPT_BLOCS = 7 * sizeof(TBlocTexteBulletin);
// The always-one byte in the current and 9.x file records.
constexpr size_t UN_FICHIER_2008 = 1497, UN_FICHIER_1876 = 1366;

// The layouts' places up to the blocks, and from the orientation phases to option 35.
#define KORVALE_PLACES_BULLETIN_DEBUT(BLOCS)                                                                    \
  {CB::Ident}, {CB::Nom}, Bourrage(3), {CB::ValeurA}, {CB::Sections}, Bourrage(3), {CB::ValeurB}, {CB::ValeurC}, \
      BLOCS, {CB::PhasesOrientation}, {CB::Options1a6}
#define KORVALE_PLACES_BULLETIN_FIN                                                                              \
  {CB::ValeurD}, {CB::Responsable}, {CB::Entete}, {CB::Attestation1}, {CB::Options38a41}, {CB::Attestation2}
// The two older layouts hold only the first seven of the eight blocks, so the width is given
// explicitly instead of being taken from the field.
constexpr TPlaceFichier SEPT_BLOCS_BULLETIN{CB::Blocs, LARGEUR_SEPT_BLOCS};
// The only layout that carries ToujoursUn as a real field, so a record read from it can hold 0
// until MettreAJourBulletins corrects it.
constexpr TPlaceFichier PLACES_BULLETIN_1744[] = {KORVALE_PLACES_BULLETIN_DEBUT(SEPT_BLOCS_BULLETIN),
                                                  {CB::ToujoursUn}, {CB::Options7a35}, {CB::Options36a37}, Bourrage(2),
                                                  KORVALE_PLACES_BULLETIN_FIN};
// Same order as before, with the always-one byte turned into padding and Attestation3 added at the
// end, which accounts for 1876 - 1744 = 132 bytes.
constexpr TPlaceFichier PLACES_BULLETIN_1876[] = {KORVALE_PLACES_BULLETIN_DEBUT(SEPT_BLOCS_BULLETIN),
                                                  Bourrage(1), {CB::Options7a35}, {CB::Options36a37}, Bourrage(2),
                                                  KORVALE_PLACES_BULLETIN_FIN, {CB::Attestation3}};
// The eighth block and one more padding byte add 131 + 1 = 132 bytes to reach 2008. The block lies
// before the always-one byte, which therefore moves by 131, from 1366 to 1497.
constexpr TPlaceFichier PLACES_BULLETIN_2008[] = {KORVALE_PLACES_BULLETIN_DEBUT(TPlaceFichier{CB::Blocs}), Bourrage(1),
                                                  {CB::Options7a35}, Bourrage(1), {CB::Options36a37}, Bourrage(2),
                                                  KORVALE_PLACES_BULLETIN_FIN, {CB::Attestation3}};
#undef KORVALE_PLACES_BULLETIN_DEBUT
#undef KORVALE_PLACES_BULLETIN_FIN

// The field maps of the two layouts whose always-one byte is 1 both ways.
constexpr TDispositionFichier CHAMPS_BULLETIN_1876 = {{}, 1876, PLACES_BULLETIN_1876};
// These maps have no Lire or Ecrire of their own, so the two functions below can use them for the
// plain conversion without being called again.
constexpr TDispositionFichier CHAMPS_BULLETIN_2008 = {{}, TAILLE_FICHIER_BULLETIN, PLACES_BULLETIN_2008};

template <const TDispositionFichier& CHAMPS>
bool LireBulletinToujoursUn(const uint8_t* fichier, uint8_t* memoire) {
  TableBulletin().VersMemoire(CHAMPS, fichier, memoire, CM_Creation);
  // The byte is padding in these layouts, so the conversion does not fill the field and it must be
  // set afterwards.
  reinterpret_cast<ABul*>(memoire)->ToujoursUn = 1;
  return true;
}
template <const TDispositionFichier& CHAMPS, size_t UN>
bool EcrireBulletinToujoursUn(const uint8_t* memoire, uint8_t* fichier) {
  TableBulletin().VersFichier(CHAMPS, memoire, fichier, CM_Modification);
  // Written after the conversion, which treats this byte as padding. UN is an absolute offset in
  // the file record and must be recalculated whenever a place before it changes size.
  fichier[UN] = 1;
  return true;
}

// Ordered from the oldest version to the current one, each Avant being an upper limit that is not
// itself included: 8.x takes 1744 bytes, 9.x takes 1876, and 10.0 onwards takes the last entry,
// which has no limit.
constexpr TDispositionFichier DISPOSITIONS_BULLETIN[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 1744, .Places = PLACES_BULLETIN_1744, .SuffixeClasse = "8_0"},
    {.Avant = {10, 0, 0, 0},
     .Taille = 1876,
     .Places = PLACES_BULLETIN_1876,
     .Lire = LireBulletinToujoursUn<CHAMPS_BULLETIN_1876>,
     .Ecrire = EcrireBulletinToujoursUn<CHAMPS_BULLETIN_1876, UN_FICHIER_1876>,
     .SuffixeClasse = "9_0"},
    {.Taille = TAILLE_FICHIER_BULLETIN,
     .Places = PLACES_BULLETIN_2008,
     .Lire = LireBulletinToujoursUn<CHAMPS_BULLETIN_2008>,
     .Ecrire = EcrireBulletinToujoursUn<CHAMPS_BULLETIN_2008, UN_FICHIER_2008>}};

// Positions may repeat but names may not, whatever their case. The order of these two entries
// fixes the key numbers used by CLE_NOM_BULLETIN and ClePosition.
constexpr TCleTable CLES_BULLETIN[] = {{false, {KORVALE_SEGMENT(ABul, Position, ComparerEntiers)}},
                                       {true, {KORVALE_SEGMENT(ABul, Nom, ComparerChainesSansCasse)}}};
constexpr TRequeteChampTable CHAMPS_MODIFIES_BULLETIN[] = {{0x0201, CB::Nom}};

// The defaults: translation keys of the texts, shown flags and option bytes.
constexpr const char* TITRES_SECTIONS[3] = {"KorBulletinAppreciations", "KorBulletinProgression", "KorBulletinConseils"};
constexpr uint8_t SECTIONS_AFFICHEES[3] = {1, 0, 0};
// The sixth block has no default text; its null entry keeps the indexes in line with
// BLOCS_AFFICHES.
constexpr const char* TEXTES_BLOCS[8] = {"KorBulletinAssiduite",          "KorBulletinAutonomie",
                                         "KorBulletinAppreciationGlobale", "KorBulletinCommentaire1",
                                         "KorBulletinCommentaire2",        nullptr,
                                         "KorBulletinAppreciationDuCPE",   "KorBulletinMention"};
constexpr uint8_t BLOCS_AFFICHES[8] = {0, 0, 1, 0, 0, 0, 1, 0};
constexpr uint8_t PHASES_ORIENTATION[7] = {0, 1, 1, 1, 1, 0, 0};
constexpr uint8_t OPTIONS_1_A_6[6] = {1, 1, 1, 0, 0, 0};
// Option n is at index n - 7, so option 8, at index 1, is on by default.
constexpr uint8_t OPTIONS_7_A_35[29] = {0, 1, 0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0,
                                        0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0};

void InitialiserOctetsBulletin(uint8_t* octets) {
  ABul& a = *reinterpret_cast<ABul*>(octets);
  // All three values lie within the limits that MettreAJourBulletins enforces, so a new record
  // needs no repair.
  a.ValeurA = a.ValeurB = a.ValeurC = 3;
  for (size_t i = 0; i < 3; ++i) {
    a.Sections[i].Titre.Ecrire(Traduire(TITRES_SECTIONS[i]));
    a.Sections[i].Affichee = SECTIONS_AFFICHEES[i];
  }
  for (size_t i = 0; i < 8; ++i) {
    // The null test passes over the sixth block's text, while its shown flag is still set below.
    if (TEXTES_BLOCS[i] != nullptr) a.Blocs[i].Texte.Ecrire(Traduire(TEXTES_BLOCS[i]));
    a.Blocs[i].Affiche = BLOCS_AFFICHES[i];
  }
  std::copy(std::begin(PHASES_ORIENTATION), std::end(PHASES_ORIENTATION), a.PhasesOrientation);
  std::copy(std::begin(OPTIONS_1_A_6), std::end(OPTIONS_1_A_6), a.Options1a6);
  // Must agree with the value forced by the file readers and writers.
  a.ToujoursUn = 1;
  std::copy(std::begin(OPTIONS_7_A_35), std::end(OPTIONS_7_A_35), a.Options7a35);
  a.Responsable.Ecrire(Traduire("KorBulletinResponsable"));
  a.Entete.Ecrire(Traduire("KorBulletinEntete"));
  a.Attestation1.Texte.Ecrire(Traduire("KorBulletinAttestationSecuriteASSR1"));
  a.Attestation2.Texte.Ecrire(Traduire("KorBulletinB2I"));
  a.Attestation3.Texte.Ecrire(Traduire("KorBulletinAFPS"));
}

// The deletion routine returns false whether or not it deleted, so it is wrapped in RoutineFaite
// instead of being used directly as a handler.
constexpr TRequeteTable REQUETES_BULLETIN[] = {
    // 0x0100: the name (a length byte and its characters), cut to 20; answers the new ident.
    {0x0100, lu::UN_TEXTE_COMPTE, [](TContexteRequete& r) { return CreerBulletin(r.Texte(0)); }},
    {0x0300, {}, RoutineFaite<SupprimerBulletin>, TFormeRequete::Parametre},
    {0x0301, {}, RoutineFaite<SupprimerTousBulletins>}};

const ABul* Lu(const uint8_t* octets) { return reinterpret_cast<const ABul*>(octets); }
// Each name goes through here before it is stored or searched, so a 25-character name finds the
// record that was created from it with its first 20. A shorter name is returned whole.
std::string Tronquer(std::string_view nom) { return std::string(nom.substr(0, 20)); }

}  // namespace

namespace {
// A base opened in repair mode without being converted gets the repairs of the upgrade (a
// converted one gets them after its conversion).
void ApresChargementBulletin() {
  // Passing true runs the first two repairs whatever the version of the base; the third still
  // depends on the version.
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  if (base != nullptr && base->EstOperationEnCours(OP_Reparation) && !base->EstOperationEnCours(OP_Conversion))
    MettreAJourBulletins(base->DonnerVersionCourante(), true);
}
}  // namespace

// CreerBulletinsParDefaut is given twice, for a table created with its defaults and for one that
// has just been read, so the standard kind is there in both cases.
inline constexpr TDescriptionTable DESCRIPTION_BULLETIN = {.Extension = ".BUL",
                                                           .Nom = "BULLETIN",
                                                           .Compteur = 4,
                                                           .Famille = 0x10,
                                                           .RequetesChamps = CHAMPS_MODIFIES_BULLETIN,
                                                           .TailleMemoire = sizeof(ABul),
                                                           .Champs = CB::CHAMPS,
                                                           .Dispositions = DISPOSITIONS_BULLETIN,
                                                           .Cles = CLES_BULLETIN,
                                                           .ClePosition = 2,
                                                           .Initialiser = InitialiserOctetsBulletin,
                                                           .CreerParDefaut = CreerBulletinsParDefaut,
                                                           .ApresChargement = ApresChargementBulletin,
                                                           .Forme = TFormeDeclaration::Classe,
                                                           .Classe = "TNetBulletin",
                                                           .ApresLecture = CreerBulletinsParDefaut,
                                                           .Requetes = REQUETES_BULLETIN};
static_assert(EstDescriptionValide(DESCRIPTION_BULLETIN));

void InitialiserBulletin() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_BULLETIN);
  // In a teacher's file the records are not copied into the base. They are matched by name, so
  // that references to their idents can be followed.
  t.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                [](TFlux& flux, int32_t nombre, const TypeVersion& version) {
                                  TableBulletin().LireCorrespondancesMonoFichier(
                                      flux, nombre, version, CLE_NOM_BULLETIN, [](const uint8_t* lu) -> uint32_t {
                                        // Creates a kind that has the file's name but the default
                                        // contents, and answers its ident, or 0 when the creation
                                        // fails.
                                        return CreerBulletin(Lu(lu)->Nom.Lire()) ? TableBulletin().IdentCourant() : 0;
                                      });
                                });
  ImportsAutreBase().Installer(".BUL", "KorBulletin", [](const uint8_t* article, uint32_t identifiant,
                                                         TImportateurAutreBase& importateur) {
    // Other forms of import leave this table alone.
    if (importateur.Forme != TFormeImportateur::ListesValeurs) return;
    ABul a = *Lu(article);
    // ImporterBulletin registers the translation under the Ident of the record it receives, so the
    // copy must carry the identifier supplied by the importer.
    a.Ident = identifiant;
    ImporterBulletin(a, a.Nom.Lire(), importateur.Translateur);
  });
  // The appreciation grid of a student reads the kind the class takes for each period slot.
  CrochetsAppreciationsEleve().BulletinPeriode.Installer("KorBulletin", DonnerBulletinPeriodePourAppreciations);
  DonnerServicesDomaineBase().ApresConversion.Enregistrer("KorBulletin", [](int32_t indice) {
    // The table routines work on the current base, so the converted one is made current for the
    // length of this call.
    TIndiceBaseTemporaire courante(indice);
    TKorCustomNetBase* base = DonnerNetBaseKor(indice);
    if (base != nullptr && TableBulletin().Xi() != nullptr)
      MettreAJourBulletins(base->DonnerVersionCourante(), base->EstOperationEnCours(OP_Reparation));
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_BULLETIN, TableBulletin, DESCRIPTION_BULLETIN, CB)

void InitialiserArticleBulletin(ABul& article) {
  TableBulletin().InitialiserArticle(reinterpret_cast<uint8_t*>(&article));
}
std::string NomBulletinStandard() { return Tronquer(Traduire("KorBulletinStandard")); }

// Nothing in the record marks it as standard. Once renamed, it is an ordinary kind that can be
// deleted, and CreerBulletinsParDefaut then makes a new standard one.
bool EstBulletinStandard() {
  return TableBulletin().Xi() != nullptr && TableBulletin().NumeroCourant() != 0 &&
         BulletinCourant().Nom.Lire() == NomBulletinStandard();
}

// On success the record found becomes current, which ImporterBulletin relies on. Only the name of
// the model counts, since it is the single segment of key 3.
bool RechercherBulletinParNom(std::string_view nom) {
  TTableDomaine& t = TableBulletin();
  if (t.Xi() == nullptr) return false;
  ABul modele{};
  modele.Nom.Ecrire(Tronquer(nom));
  return t.Rechercher(CLE_NOM_BULLETIN, OctetsArticle(modele));
}

bool CreerBulletin(std::string_view nom) {
  ABul a;
  // The defaults go in first because they prepare the whole record; the name is then added to it.
  InitialiserArticleBulletin(a);
  a.Nom.Ecrire(Tronquer(nom));
  return TableBulletin().Creer(OctetsArticle(a));
}

void CreerBulletinsParDefaut() {
  // Gives the table back its current record on return, since both the search and the creation move
  // it.
  TTableDomaine::TPosition position(TableBulletin());
  if (!RechercherBulletinParNom(NomBulletinStandard())) CreerBulletin(NomBulletinStandard());
}

bool RenommerBulletin(std::string_view nom) { return TableBulletin().ModifierTexte(CB::Nom, Tronquer(nom), 0x0201); }

// The standard kind is silently kept. The result is false in both cases, so a caller cannot learn
// from it whether anything was deleted.
bool SupprimerBulletin() {
  if (!EstBulletinStandard()) TableBulletin().Supprimer();
  return false;
}

uint32_t CompterSectionsAppreciationBulletin() {
  uint32_t n = 0;
  // Adding the flags gives a count only while each is 0 or 1, a limit the repairs restore. The
  // defaults 1, 0, 0 give 1.
  for (const TSectionBulletin& s : BulletinCourant().Sections) n += s.Affichee;
  return n;
}
std::string DonnerTitreSectionBulletin(int32_t section) {
  // Sections are numbered from 1 to 3 for callers and from 0 in the array; any other number gives
  // an empty string.
  return section >= 1 && section <= 3 ? BulletinCourant().Sections[section - 1].Titre.Lire() : std::string();
}
std::string DonnerNomBulletin(uint32_t bulletin) {
  const TTableDomaine& t = TableBulletin();
  return t.Xi() != nullptr && t.Existe(bulletin) ? CopieArticle<ABul>(t, bulletin).Nom.Lire() : std::string();
}

// Answers the kind chosen for the class in the selected period, or else the first kind in name
// order. The result is 0 only when the table is not open or has no record.
uint32_t DonnerBulletinDeClasse(uint32_t classe) {
  TTableDomaine& t = TableBulletin();
  if (t.Xi() == nullptr) return 0;
  uint32_t bulletin = 0;
  if (TableClasse().Xi() != nullptr)
    TableClasse().SurReference(classe, [&] { return bulletin = DonnerBulletinPeriodeDeClasseCourante(PeriodeSelectionnee()), true; });
  // Also covers a class that still names a kind since deleted.
  if (bulletin == 0 || !t.Existe(bulletin)) {
    // Reading the first record moves the table, so its position is restored at the end of this
    // block, after the number has been taken.
    TTableDomaine::TPosition position(t);
    bulletin = LirePremierXi(t.Xi(), CLE_NOM_BULLETIN) ? t.NumeroCourant() : 0;
  }
  return bulletin;
}

TBulletinPeriode DonnerBulletinPeriodePourAppreciations(uint32_t classe, uint32_t periode) {
  TBulletinPeriode b;
  if (TableBulletin().Xi() == nullptr || TableClasse().Xi() == nullptr) return b;
  uint32_t bulletin = 0;
  TableClasse().SurReference(classe, [&] { return bulletin = DonnerBulletinPeriodeDeClasseCourante(periode), true; });
  // Unlike DonnerBulletinDeClasse there is no fallback: a class without a valid kind for the
  // period gets the result as constructed, with nothing filled in.
  if (bulletin == 0 || !TableBulletin().Existe(bulletin)) return b;
  const ABul a = CopieArticle<ABul>(TableBulletin(), bulletin);
  b.Existe = true;
  // Subtracting 7 turns an option number into its index, as in the table of defaults.
  b.Indicateur1 = a.Options7a35[OPTION_EVOLUTION_BULLETIN - 7];
  b.Indicateur2 = a.Options7a35[OPTION_MODE_EVOLUTION_BULLETIN - 7];
  // Columns are reported by number from 1, so the flags 1, 0, 1 give the list 1, 3.
  for (uint8_t section = 0; section < 3; ++section)
    if (a.Sections[section].Affichee != 0) b.ColonnesAffichees.push_back(uint8_t(section + 1));
  return b;
}

TNote DonnerValeurDBulletinDeClasse(uint32_t classe) {
  const TTableDomaine& t = TableBulletin();
  const uint32_t bulletin = DonnerBulletinDeClasse(classe);
  const uint32_t d = bulletin != 0 ? CopieArticle<ABul>(t, bulletin).ValeurD : 0;
  // ValeurD is kept in tenths: a stored 125 gives the mark 12.5. Zero, or no kind at all, gives
  // TNote(0).
  return d == 0 ? TNote(0) : ReelVersNote(d / 10.0);
}

bool AfficherPhaseOrientationBulletin(int32_t phase) {
  const auto& dans = CrochetsBulletin().EstPeriodeDeLaPhaseOrientation;
  // The order of the tests matters: the range protects the array index, the current record must
  // exist before it is read, and the hook is called only if one is installed.
  return phase >= 0 && phase < 7 && TableBulletin().Xi() != nullptr && TableBulletin().NumeroCourant() != 0 &&
         BulletinCourant().PhasesOrientation[phase] != 0 && dans && dans(phase);
}

// Goes through the students and not the group's own classes, because a group may draw from several
// classes, each with its own kind for the period.
void CollecterBulletinsDesEleves(TListeNumeros& liste, const TDescriptionPeriode& periode) {
  if (TableGroupe().Xi() == nullptr || TableClasse().Xi() == nullptr) return;
  ParcourirElevesDeGroupe(TableGroupe().NumeroCourant(), false, periode.Debut, periode.Fin, [&] {
    const uint32_t classe = DonnerDerniereClasseDeEleve(TableEleve().NumeroCourant(), periode.Debut, periode.Fin);
    // Reset for each student, so that one without a class in these dates adds nothing instead of
    // repeating the previous kind.
    uint32_t bulletin = 0;
    TableClasse().SurReference(classe, [&] { return bulletin = DonnerBulletinPeriodeDeClasseCourante(periode.NumeroPeriode), true; });
    if (bulletin != 0) AjouterDansListeNumeros(bulletin, liste);
    return false;
  });
}

void DefinirAffichageMoyenneGenerale(bool afficher) {
  ParcourirBulletins([afficher] {
    ABul a = BulletinCourant();
    // Index 1 is option 8. The change is made on a copy, and the whole record is then written back
    // for every kind in the table.
    a.Options7a35[1] = afficher ? 1 : 0;
    ModifierBulletin(a);
    return false;
  });
}

bool ImporterBulletin(const ABul& article, std::string_view nom, TTranslateurCle& translateur) {
  // An existing kind of that name is reused and its contents are replaced below. The search and
  // the creation both leave it current, so its number can be read next.
  if (!RechercherBulletinParNom(nom) && !CreerBulletin(nom)) return false;
  const uint32_t numero = TableBulletin().NumeroCourant();
  ABul a = article;
  a.Nom.Ecrire(Tronquer(nom));
  ModifierBulletin(a);
  // Links the identifier of the source record to the number here, so that imported records which
  // refer to this kind can be translated.
  translateur.AjouterTraduction("BULLETIN", article.Ident, numero);
  return true;
}

void MettreAJourBulletins(const TypeVersion& version, bool reparation) {
  const auto chaque = [](const std::function<bool(ABul&)>& corriger) {
    // The numbers are listed before any record is written, so the changes cannot disturb the walk.
    // A record is saved only if its correction reports a change, so a second run on repaired data
    // writes nothing.
    for (uint32_t numero : TableBulletin().Numeros(1))
      TableBulletin().SurReference(numero, [&] {
        ABul a = BulletinCourant();
        if (corriger(a)) ModifierBulletin(a);
        return false;
      });
  };
  if (reparation || EstVersionAnterieure(version, {8, 0, 0, 14}))
    chaque([](ABul& a) {
      bool change = false;
      const auto borner = [&change](auto& valeur, auto plafond, auto remplacement) {
        // Only values above the limit are replaced, and the replacement need not be the limit: a
        // ValeurB of 12 becomes 7, but a ValeurD of 70000 becomes 0.
        if (valeur > plafond) valeur = remplacement, change = true;
      };
      borner(a.Options1a6[0], uint8_t(1), uint8_t(1));
      for (TSectionBulletin& s : a.Sections) borner(s.Affichee, uint8_t(1), uint8_t(1));
      borner(a.ValeurD, uint32_t(65535), uint32_t(0));
      borner(a.ValeurA, int32_t(3), int32_t(3));
      borner(a.ValeurB, int32_t(7), int32_t(7));
      borner(a.ValeurC, int32_t(3), int32_t(3));
      return change;
    });
  if (reparation || EstVersionAnterieure(version, {9, 0, 0}))
    chaque([](ABul& a) { return a.ToujoursUn == 0 ? (a.ToujoursUn = 1, true) : false; });
  // A repair alone does not trigger this step. Only a text still equal to the old default is
  // replaced, so wording entered by users is kept.
  if (EstVersionAnterieure(version, {10, 0, 0, 8})) {
    const std::string ancien = Traduire("KorBulletinOldAFPS"), nouveau = Traduire("KorBulletinAFPS");
    chaque([&](ABul& a) {
      if (a.Attestation3.Texte.Lire() != ancien) return false;
      a.Attestation3.Texte.Ecrire(nouveau);
      return true;
    });
  }
}

}  // namespace korvale
