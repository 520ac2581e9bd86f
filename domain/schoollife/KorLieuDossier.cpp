/*
 * Describes the table of dossier places to the table engine, fills in its default rows and answers
 * questions about its places. The descriptor ties together the fields, the file layouts, the keys
 * and the default-row function; `InitialiserLieuDossier` registers it and hands the ranking
 * function to the punishments. Searches and creations both build their record in
 * `ModeleLieuDossier`, so they cut names alike. `RenommerLieuDossier`, `SupprimerLieuDossier` and
 * `EstLieuDossierUtilise` act on the current place, which the caller must set first.
 */
#include "domain/schoollife/KorLieuDossier.h"

#include <algorithm>

#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorProgrammationPunition.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/TablesDossier.h"
#include "foundation/text/Traduction.h"

namespace korvale {

#define CHAMPS_LIEU_DOSSIER(X) X(Ident, champ::Valeur) X(Genre, champ::Parmi(0, 1)) X(Nom, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampLieuDossier, TArticleLieuDossier, CHAMPS_LIEU_DOSSIER)
#undef CHAMPS_LIEU_DOSSIER

namespace {
namespace ChpLieu = ChampLieuDossier;
using TALD = TArticleLieuDossier;
constexpr int32_t CLE_GENRE_NOM_LIEU_DOSSIER = 3;

// Files before 10.0.0.0 held no kind: every place read from them is a school-life place.
bool CompleterLieuDossierVersion9(const uint8_t*, uint8_t* memoire) {
  reinterpret_cast<TALD*>(memoire)->Genre = GLD_VieScolaire;
  return true;
}
// Both layouts take 48 bytes, so the size cannot tell them apart and the version must. The name
// fills 41 bytes: 4 + 41 + 3 = 48 without the kind, 4 + 1 + 41 + 2 = 48 with it.
inline constexpr TPlaceFichier PLACES_LIEU_DOSSIER_9[] = {{ChpLieu::Ident}, {ChpLieu::Nom}, Bourrage(3)};
inline constexpr TPlaceFichier PLACES_LIEU_DOSSIER[] = {{ChpLieu::Ident}, {ChpLieu::Genre}, {ChpLieu::Nom}, Bourrage(2)};
inline constexpr TDispositionFichier DISPOSITIONS_LIEU_DOSSIER[] = {
    {.Avant = {10, 0, 0, 0}, .Taille = 48, .Places = PLACES_LIEU_DOSSIER_9, .Completer = CompleterLieuDossierVersion9,
     .SuffixeClasse = "9_0_0"},
    {.Taille = 48, .Places = PLACES_LIEU_DOSSIER}};
inline constexpr TCleTable CLES_LIEU_DOSSIER[] = {
    {false, {KORVALE_SEGMENT(TALD, Position, ComparerEntiers)}},
    {true, {KORVALE_SEGMENT(TALD, Genre, ComparerZonesMemoire), KORVALE_SEGMENT(TALD, Nom, ComparerChainesSansCasse)}}};

struct TLieuDossierParDefaut {
  const char* Cle;
  const char* Texte;  // the name when no translation is loaded
};
// The literal is split after each \xE9 because a hex escape takes in every hex digit that follows:
// left joined, the next "c" or "a" would become part of the character code.
inline constexpr TLieuDossierParDefaut LIEUX_VIE_SCOLAIRE_PAR_DEFAUT[] = {
    {"KorLieuDossierEtablissement", "Etablissement"}, {"KorLieuDossierCoursRecreation", "Cour de r\xE9" "cr\xE9" "ation"},
    {"KorLieuDossierSalleClasse", "Salle de classe"},  {"KorLieuDossierGymnase", "Gymnase"},
    {"KorLieuDossierSalleRetenue", "Salle de retenue"}, {"KorLieuDossierMaison", "Maison"}};
inline constexpr TLieuDossierParDefaut LIEUX_STAGE_PAR_DEFAUT[] = {{"KorLieuDossierEtablissement", "Etablissement"},
                                                                   {"KorLieuDossierEntreprise", "Entreprise"}};

void CreerLieuDossierParDefaut(uint8_t genre, const TLieuDossierParDefaut& d) {
  const std::string nom = TraduireCleOuDefaut(d.Cle, d.Texte).substr(0, noms_dossier::CAPACITE_NOM);
  {
    // The guard lives only for the search and is gone before the creation below, so it has no hold
    // on the record that becomes current there.
    TTableDomaine::TPosition position(TableLieuDossier());
    if (ExisteLieuDossier(genre, nom)) return;
  }
  CreerLieuDossier(genre, nom);
}
// The default rows, in the engine's bracket of 0x80840000.
void CreerLieuxDossierParDefaut() {
  // Three cases: a filled table outside a conversion is left alone, an empty one gets both lists,
  // and a filled one under conversion gets only the second. A base converted with 6 school-life
  // places thus goes straight to the 2 internship ones.
  if (TableLieuDossier().Nombre() > 0 && !EstConversionDossiersEnCours()) return;
  if (TableLieuDossier().Nombre() == 0)
    for (const TLieuDossierParDefaut& d : LIEUX_VIE_SCOLAIRE_PAR_DEFAUT) CreerLieuDossierParDefaut(GLD_VieScolaire, d);
  for (const TLieuDossierParDefaut& d : LIEUX_STAGE_PAR_DEFAUT) CreerLieuDossierParDefaut(GLD_Stage, d);
}

TALD ModeleLieuDossier(uint8_t genre, std::string_view nom) {
  TALD modele{};
  modele.Genre = genre;
  modele.Nom.Ecrire(nom.substr(0, noms_dossier::CAPACITE_NOM));
  return modele;
}
std::vector<uint32_t> LieuxDossierDuGenre(uint8_t genre) {
  if (TableLieuDossier().Xi() == nullptr) return {};
  return NumerosParChamp(TableLieuDossier(), CLE_GENRE_NOM_LIEU_DOSSIER, &TALD::Genre, genre);
}
}  // namespace

// `ClePosition` is 2 although the position key comes first in `CLES_LIEU_DOSSIER`: key 1 is the
// ident, which that list leaves out. A key inserted there would shift this number and
// `CLE_GENRE_NOM_LIEU_DOSSIER`.
inline constexpr TDescriptionTable DESCRIPTION_LIEU_DOSSIER = {
    .Extension = ".LDO",
    .Nom = "LIEUDOSSIER",
    .Code = 119,
    .Compteur = 119,
    .Famille = 0x84,
    .TailleMemoire = sizeof(TALD),
    .Champs = ChpLieu::CHAMPS,
    .Dispositions = DISPOSITIONS_LIEU_DOSSIER,
    .Cles = CLES_LIEU_DOSSIER,
    .ClePosition = 2,
    .CreerParDefaut = CreerLieuxDossierParDefaut,
    .Forme = TFormeDeclaration::ClasseCommeSimple,
    .Classe = "TNetLieuDossier",
    .Requetes = noms_dossier::REQUETES<TableLieuDossier, ChpLieu::Nom>};
static_assert(EstDescriptionValide(DESCRIPTION_LIEU_DOSSIER));

void InitialiserLieuDossier() {
  EnregistrerTableDomaine(DESCRIPTION_LIEU_DOSSIER);
  CrochetsPunition().RangLieuDossier.Installer("KorLieuDossier", DonnerRangLieuDossier);
}

KORVALE_DEFINIR_ALIAS(ALIAS_LIEU_DOSSIER, TableLieuDossier, DESCRIPTION_LIEU_DOSSIER, ChpLieu)

bool ExisteLieuDossier(uint8_t genre, std::string_view nom) {
  if (TableLieuDossier().Xi() == nullptr) return false;
  const TALD modele = ModeleLieuDossier(genre, nom);
  return TableLieuDossier().Rechercher(CLE_GENRE_NOM_LIEU_DOSSIER, OctetsArticle(modele));
}
uint32_t CompterLieuxDossierDuGenre(uint8_t genre) { return uint32_t(LieuxDossierDuGenre(genre).size()); }
int32_t DonnerRangLieuDossier(uint32_t lieu) {
  // Without this test an unknown place would send `find` to the end of the list and get a rank one
  // past the last. With a key order of 7, 2, 5, place 2 has index 1 and so rank 2.
  if (!EstLieuDossier(lieu)) return 0;
  const std::vector<uint32_t> lieux = TableLieuDossier().Numeros(CLE_GENRE_NOM_LIEU_DOSSIER);
  return int32_t(std::find(lieux.begin(), lieux.end(), lieu) - lieux.begin()) + 1;
}

bool EstLieuDossierUtilise() {
  const uint32_t lieu = TableLieuDossier().NumeroCourant();
  if (lieu == 0) return false;
  const auto& suivis = CrochetsDossier().LieuDossierDeSuiviStage;
  // The three sources are asked in turn until one says yes. A null `Xi()` on the schedules or a
  // follow-up hook that is not installed counts as "not used".
  return (TableProgrammationPunition().Xi() != nullptr &&
          TableProgrammationPunition().Parcourir(
              [lieu] { return ProgrammationPunitionCourante().NumeroLieuDossier == lieu; })) ||
         ParcourirDossiersLieuDossier(lieu, [] { return true; }) || (suivis && suivis(lieu));
}

bool CreerLieuDossier(uint8_t genre, std::string_view nom) {
  const TALD a = ModeleLieuDossier(genre, nom);
  return TableLieuDossier().Creer(OctetsArticle(a));
}
bool RenommerLieuDossier(std::string_view nom) {
  return noms_dossier::Renommer<TableLieuDossier, ChpLieu::Nom>(nom);
}
bool RenommerLieuDossierParIdent(uint32_t ident, std::string_view nom) {
  return noms_dossier::RenommerParIdent<TableLieuDossier, ChpLieu::Nom>(ident, nom);
}
bool SupprimerLieuDossier() { return noms_dossier::Supprimer<TableLieuDossier>(); }
void SupprimerTousLesLieuxDossier() { noms_dossier::SupprimerTous<TableLieuDossier>(); }

}  // namespace korvale
