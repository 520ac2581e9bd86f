/*
 * Marks the days on which web users connected, as one bit per day in twelve monthly masks. A
 * connection notice searches key 3 for the space, user and person, then creates the record or
 * rewrites its masks. The user is a record number in memory and an ident in files and requests, so
 * the reading, writing and request routines translate it through the table of the user's space.
 * One list, ESPACES_STATS, maps each space to that table and also drives the deletion of a user's
 * records.
 */
#include "domain/schoollife/KorStatsUtilisateurInternet.h"

#include <cstring>

#include "domain/structure/ContexteRequete.h"
#include "foundation/system/ComparateursCles.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

// Utilisateur is a plain value here rather than a reference, because its table depends on
// GenreUtilisateur. The link is declared apart, in UTILISATEUR_STATS.
#define CHAMPS_STATS_UTILISATEUR_INTERNET(X)                                                  \
  X(Ident, champ::Valeur) X(GenreUtilisateur, champ::Plage(1, 5)) X(Utilisateur, champ::Valeur) \
  X(Personne, champ::Valeur) X(JoursConnexion, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampStatsUtilisateurInternet, TArticleStatsUtilisateurInternet, CHAMPS_STATS_UTILISATEUR_INTERNET)
#undef CHAMPS_STATS_UTILISATEUR_INTERNET

namespace {
namespace ChpSTU = ChampStatsUtilisateurInternet;
using TArticleSTU = TArticleStatsUtilisateurInternet;

// The key list starts at key 2, so its second entry, the unique one, is key 3.
constexpr int32_t CLE_UTILISATEUR_STATS = 3;
// After the ident (4 bytes), the space (1) and the padding (3).
constexpr uint32_t OFFSET_FICHIER_UTILISATEUR = 8;

// The user's record number of the space's table for an ident of a file or a request, and back.
// A space whose table no unit serves keeps the ident as it is.
uint32_t ReferenceUtilisateur(uint8_t espace, uint32_t ident) {
  // Three outcomes: space 7 has no table and gives 0; space 4 with \".MDS\" unregistered gives
  // ident 812 back as 812; a registered table is searched for the ident.
  const char* extension = DonnerExtensionEspaceInternet(espace);
  if (extension == nullptr) return 0;
  if (DonnerTableDomaine(extension) == nullptr) return ident;
  return DonnerReferenceIdentFichier(extension, int32_t(ident));
}
uint32_t IdentUtilisateur(uint8_t espace, uint32_t numero) {
  const char* extension = DonnerExtensionEspaceInternet(espace);
  // Number 0 stands for no user and is written as 0 without asking the table.
  if (extension == nullptr || numero == 0) return 0;
  const TTableDomaine* t = DonnerTableDomaine(extension);
  return t == nullptr ? numero : t->DonnerIdent(numero);
}

// The fields as they stand on file; the user is placed by the converters (its ident there).
inline constexpr TPlaceFichier PLACES_STATS_UTILISATEUR_INTERNET[] = {
    {ChpSTU::Ident}, {ChpSTU::GenreUtilisateur}, Bourrage(3), Bourrage(4), {ChpSTU::Personne}, {ChpSTU::JoursConnexion}};
// Same size and places as the table's layout but without converters. The converters pass this one
// to the field copy, then place the user themselves. The size is 4 + 1 + 3 + 4 + 4 + 48 = 64
// bytes.
inline constexpr TDispositionFichier DISPOSITION_CHAMPS_STU = {
    .Taille = TAILLE_FICHIER_STATS_UTILISATEUR_INTERNET, .Places = PLACES_STATS_UTILISATEUR_INTERNET};

// Declared ahead because the layout below takes their addresses before their bodies appear.
bool LireStatsUtilisateurInternet(const uint8_t* fichier, uint8_t* memoire);
bool EcrireStatsUtilisateurInternet(const uint8_t* memoire, uint8_t* fichier);
inline constexpr TDispositionFichier DISPOSITIONS_STATS_UTILISATEUR_INTERNET[] = {
    {.Taille = TAILLE_FICHIER_STATS_UTILISATEUR_INTERNET,
     .Places = PLACES_STATS_UTILISATEUR_INTERNET,
     .Lire = LireStatsUtilisateurInternet,
     .Ecrire = EcrireStatsUtilisateurInternet}};
// Key 2 the position; key 3 one record per space, user and person; key 4 the users of a space.
inline constexpr TCleTable CLES_STATS_UTILISATEUR_INTERNET[] = {
    {false, {KORVALE_SEGMENT(TArticleSTU, Position, ComparerEntiers)}},
    {true,
     {KORVALE_SEGMENT(TArticleSTU, GenreUtilisateur, ComparerOctets),
      KORVALE_SEGMENT(TArticleSTU, Utilisateur, ComparerCardinaux), KORVALE_SEGMENT(TArticleSTU, Personne, ComparerEntiers)}},
    {false, {KORVALE_SEGMENT(TArticleSTU, GenreUtilisateur, ComparerOctets)}}};
// 0x0202 is absent because the user arrives as an ident and must be translated first; it has its
// own request row below.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_STATS_UTILISATEUR_INTERNET[] = {
    {0x0201, ChpSTU::GenreUtilisateur}, {0x0203, ChpSTU::JoursConnexion}};

// The 12 masks, the layout's values from `premier` on.
TFixedArrayOfDomaineJour JoursLus(const TContexteRequete& r, size_t premier) {
  // With `premier` at 4, values 4 to 15 fill January to December.
  TFixedArrayOfDomaineJour jours;
  for (size_t i = 0; i < 12; ++i) jours.Masques[i] = r.U32(premier + i);
  return jours;
}

// Creation and change of user: space, 3 bytes not read, the user's ident, person, 12 masks. The
// user's ident is looked up in the space's table (unknown: 0); a space outside 1 to 5 is refused
// by the field's range.
inline constexpr TChampRequete LU_UTILISATEUR_STU[] = {
    lu::Octet,  lu::Bourrage(3), lu::Entier, lu::Entier, lu::Entier, lu::Entier, lu::Entier, lu::Entier,
    lu::Entier, lu::Entier,      lu::Entier, lu::Entier, lu::Entier, lu::Entier, lu::Entier, lu::Entier};
bool CreerStatsUtilisateurInternetRecu(TContexteRequete& r) {
  // The skipped bytes are value 1, so the ident is value 2, the person 3 and the masks start at 4.
  // The ident means nothing without the space, which is why both are read together.
  const uint32_t utilisateur = ReferenceUtilisateur(r.U8(0), r.U32(2));
  return CreerStatsUtilisateurInternet(r.U8(0), utilisateur, r.I32(3), JoursLus(r, 4));
}
bool ModifierUtilisateurStatsUtilisateurInternetRecu(TContexteRequete& r) {
  // Shares the creation's layout but uses just the space and the ident; the person and the masks
  // sent with them are not read.
  return ModifierUtilisateurStatsUtilisateurInternet(ReferenceUtilisateur(r.U8(0), r.U32(2)));
}
inline constexpr TRequeteTable REQUETES_STATS_UTILISATEUR_INTERNET[] = {
    {OP_CREER, LU_UTILISATEUR_STU, CreerStatsUtilisateurInternetRecu},
    {0x0202, LU_UTILISATEUR_STU, ModifierUtilisateurStatsUtilisateurInternetRecu, TFormeRequete::Parametre}};

// Each space's table; a user's records go with him (a record kept would count another user's
// connections once his number is given again).
inline constexpr TGenreReference ESPACES_STATS[] = {{EI_Professeurs, ".PRO", TRegleSuppression::Cascade},
                                                    {EI_Responsables, ".REP", TRegleSuppression::Cascade},
                                                    {EI_Eleves, ".ELE", TRegleSuppression::Cascade},
                                                    {EI_MaitresDeStage, ".MDS", TRegleSuppression::Cascade},
                                                    {EI_Personnels, ".AGE", TRegleSuppression::Cascade}};
// GenreUtilisateur selects the row of ESPACES_STATS, and Utilisateur is the record number in that
// row's table.
inline constexpr TReferenceParGenre UTILISATEUR_STATS = {ChpSTU::GenreUtilisateur, ChpSTU::Utilisateur, ESPACES_STATS};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_STATS_UTILISATEUR_INTERNET = {
    .Extension = ".STU",
    .Code = 117,
    .Compteur = 117,
    .Famille = 0x7A,
    .RequetesChamps = CHAMPS_MODIFIES_STATS_UTILISATEUR_INTERNET,
    .TailleMemoire = sizeof(TArticleSTU),
    .Champs = ChpSTU::CHAMPS,
    .Dispositions = DISPOSITIONS_STATS_UTILISATEUR_INTERNET,
    .Cles = CLES_STATS_UTILISATEUR_INTERNET,
    .ClePosition = 2,
    .CreerParDefaut = [] {},  // the request's brackets only: a base starts without users
    .Requetes = REQUETES_STATS_UTILISATEUR_INTERNET,
    .ReferenceParGenre = &UTILISATEUR_STATS};
static_assert(EstDescriptionValide(DESCRIPTION_STATS_UTILISATEUR_INTERNET));

namespace {
bool LireStatsUtilisateurInternet(const uint8_t* fichier, uint8_t* memoire) {
  TableStatsUtilisateurInternet().VersMemoire(DISPOSITION_CHAMPS_STU, fichier, memoire, CM_Creation);
  auto& a = *reinterpret_cast<TArticleSTU*>(memoire);
  // Has to follow the field copy, which puts the space in memory; before it, the ident would be
  // looked up for the wrong space.
  a.Utilisateur = ReferenceUtilisateur(a.GenreUtilisateur, octets_le::LireU32(fichier + OFFSET_FICHIER_UTILISATEUR));
  return true;
}
bool EcrireStatsUtilisateurInternet(const uint8_t* memoire, uint8_t* fichier) {
  TableStatsUtilisateurInternet().VersFichier(DISPOSITION_CHAMPS_STU, memoire, fichier, CM_Creation);
  const TArticleSTU a = ArticleDeOctets<TArticleSTU>(memoire);
  // The field map treats these 4 bytes as padding, so the ident is written over them once the map
  // has done its work.
  octets_le::EcrireU32(fichier + OFFSET_FICHIER_UTILISATEUR, IdentUtilisateur(a.GenreUtilisateur, a.Utilisateur));
  return true;
}
}  // namespace

void InitialiserStatsUtilisateurInternet() { EnregistrerTableDomaine(DESCRIPTION_STATS_UTILISATEUR_INTERNET); }

KORVALE_DEFINIR_ALIAS(ALIAS_STATS_UTILISATEUR_INTERNET, TableStatsUtilisateurInternet,
                      DESCRIPTION_STATS_UTILISATEUR_INTERNET, ChpSTU)

int64_t DonnerTailleFluxStatsUtilisateurInternet() {
  return int64_t(DonnerNombreStatsUtilisateurInternet()) * TAILLE_FICHIER_STATS_UTILISATEUR_INTERNET;
}

const char* DonnerExtensionEspaceInternet(uint8_t espace) { return TableDuGenre(ESPACES_STATS, espace); }

bool CreerStatsUtilisateurInternet(uint8_t espace, uint32_t utilisateur, int32_t personne,
                                   const TFixedArrayOfDomaineJour& jours) {
  // Position and Ident start at 0. A second record with the same space, user and person is refused
  // by key 3.
  TArticleSTU a{};
  a.GenreUtilisateur = espace;
  a.Utilisateur = utilisateur;
  a.Personne = personne;
  a.JoursConnexion = jours;
  return TableStatsUtilisateurInternet().Creer(OctetsArticle(a));
}

bool ModifierUtilisateurStatsUtilisateurInternet(uint32_t utilisateur) {
  TTableDomaine& t = TableStatsUtilisateurInternet();
  const char* extension = DonnerExtensionEspaceInternet(StatsUtilisateurInternetCourant().GenreUtilisateur);
  // 0 is accepted as no user. Another number is refused when the current record's space names no
  // table, or when that table is served and lacks the number. With \".MDS\" not served, a nonzero
  // number for space 4 passes unchecked, as there is nothing to check it against.
  if (utilisateur != 0 && (extension == nullptr || (DonnerTableDomaine(extension) != nullptr &&
                                                    !ExisteDansTableDomaine(extension, utilisateur))))
    return false;
  return t.ModifierChamp(ChpSTU::Utilisateur, &utilisateur, 0x0202);
}
bool ModifierJoursConnexionStatsUtilisateurInternet(const TFixedArrayOfDomaineJour& jours) {
  return TableStatsUtilisateurInternet().ModifierChamp(ChpSTU::JoursConnexion, &jours, 0x0203);
}

void EnregistrerConnexionUtilisateurInternet(uint8_t espace, uint32_t utilisateur, int32_t personne, TDateTime date) {
  // For 5 March, month 3 and day 5 set bit 5 of Masques[2], which adds 32 to that mask. The year
  // is dropped, so 5 March of another year finds the same bit.
  const TDateDecodee jour = DecoderDate(date);
  TArticleSTU modele{};
  modele.GenreUtilisateur = espace;
  modele.Utilisateur = utilisateur;
  modele.Personne = personne;
  // Zeroed because AjouterJour keeps the bits already in the mask; stray bits would become days of
  // connection.
  TFixedArrayOfDomaineJour jours{};
  if (!TableStatsUtilisateurInternet().Rechercher(CLE_UTILISATEUR_STATS, OctetsArticle(modele))) {
    jours.AjouterJour(jour.Mois, jour.Jour);
    CreerStatsUtilisateurInternet(espace, utilisateur, personne, jours);
    return;
  }
  // The search made this record current. Its masks are copied, changed and sent back whole, so the
  // other months' days are kept.
  jours = StatsUtilisateurInternetCourant().JoursConnexion;
  // Leaves before the change request, so a second connection on the same day sends nothing.
  if (jours.EstJour(jour.Mois, jour.Jour)) return;
  jours.AjouterJour(jour.Mois, jour.Jour);
  ModifierJoursConnexionStatsUtilisateurInternet(jours);
}

}  // namespace korvale
