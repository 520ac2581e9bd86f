#include "domain/schoollife/KorNaturePunition.h"

#include "domain/schoollife/KorPunition.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorCours.h"
#include "foundation/text/Traduction.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_NATURE_PUNITION(X)                                                   \
  X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Genre, champ::Valeur)          \
  X(LettreType, champ::Reference(".LTY")) X(SMSType, champ::Reference(".STY"))
KORVALE_CHAMPS_TABLE(ChampNaturePunition, TArticleNaturePunition, CHAMPS_NATURE_PUNITION)
#undef CHAMPS_NATURE_PUNITION

namespace {
namespace CNP = ChampNaturePunition;
using TANP = TArticleNaturePunition;
constexpr int32_t CLE_LIBELLE = 3, CLE_GENRE_LIBELLE = 4;
constexpr uint16_t OP_LETTRE_TYPE = 0x0201, OP_SMS_TYPE = 0x0202, OP_GENRE = 0x0203;

// The default natures' translation keys, by kind, with the texts used when no translation is loaded.
inline constexpr const char* LIBELLES_PAR_DEFAUT[][2] = {{"KorPunitionExclusionCours", "Exclusion de cours"},
                                                         {"KorPunitionRetenue", "Retenue"},
                                                         {"KorPunitionTIG", "Travail d'int\xE9r\xEAt g\xE9n\xE9ral"},
                                                         {"KorPunitionDevoir", "Devoir suppl\xE9mentaire"}};

void InitialiserOctetsNaturePunition(uint8_t* article) { reinterpret_cast<TANP*>(article)->Genre = GNP_Autre; }

inline constexpr TDispositionFichier DISPOSITIONS_NATURE_PUNITION[] = {{.Taille = 64}};
inline constexpr TCleTable CLES_NATURE_PUNITION[] = {
    {false, {KORVALE_SEGMENT(TANP, Position, ComparerEntiers)}},
    {true, {KORVALE_SEGMENT(TANP, Libelle, ComparerChainesSansCasse)}},
    {true, {KORVALE_SEGMENT(TANP, Genre, ComparerZonesMemoire), KORVALE_SEGMENT(TANP, Libelle, ComparerChainesSansCasse)}}};

// 0x0100: label (ShortString 50) then kind. 0x0201 / 0x0202: a letter (SMS) type ident, one that
// names nothing meaning none. 0x0300 answers whether the nature was found.
inline constexpr TChampRequete LU_CREATION_NATURE_PUNITION[] = {lu::Texte(50), lu::Octet};
inline constexpr TChampRequete LU_LETTRE_TYPE[] = {lu::Reference(".LTY")};
inline constexpr TChampRequete LU_SMS_TYPE[] = {lu::Reference(".STY")};
inline constexpr TRequeteTable REQUETES_NATURE_PUNITION[] = {
    {OP_CREER, LU_CREATION_NATURE_PUNITION,
     [](TContexteRequete& r) { return CreerNaturePunition(r.Texte(0), r.U8(1)); }},
    {OP_LETTRE_TYPE, LU_LETTRE_TYPE,
     [](TContexteRequete& r) { return ModifierLettreTypeNaturePunition(r.Reference(0)); }, TFormeRequete::Parametre},
    {OP_SMS_TYPE, LU_SMS_TYPE, [](TContexteRequete& r) { return ModifierSMSTypeNaturePunition(r.Reference(0)); },
     TFormeRequete::Parametre},
    {OP_GENRE, lu::UN_OCTET, [](TContexteRequete& r) { return ModifierGenreNaturePunition(r.U8(0)); },
     TFormeRequete::Parametre},
    {OP_SUPPRIMER, {}, RoutineFaite<SupprimerNaturePunition>, TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};

void CreerNaturesParDefautDansBrackets() { CreerArticlesParDefautNaturePunition(); }
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_NATURE_PUNITION = {.Extension = ".NAP",
                                                                  .Code = 125,
                                                                  .Compteur = 125,
                                                                  .Famille = 0x8C,
                                                                  .TailleMemoire = sizeof(TANP),
                                                                  .Champs = CNP::CHAMPS,
                                                                  .Dispositions = DISPOSITIONS_NATURE_PUNITION,
                                                                  .Cles = CLES_NATURE_PUNITION,
                                                                  .ClePosition = 2,
                                                                  .Initialiser = InitialiserOctetsNaturePunition,
                                                                  .CreerParDefaut = CreerNaturesParDefautDansBrackets,
                                                                  .Requetes = REQUETES_NATURE_PUNITION};
static_assert(EstDescriptionValide(DESCRIPTION_NATURE_PUNITION));

void InitialiserNaturePunition() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_NATURE_PUNITION);
  // A nature's record number is given again to a later nature: the punishments naming it lose it.
  t.DefinirCascadeSuppression([] { EffacerReferencesVers(".NAP", TableNaturePunition().NumeroCourant()); });
  t.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                [](TFlux& flux, int32_t nombre, const TypeVersion&) {
                                  PasserArticlesMonoFichier(flux, nombre, 64, true);
                                });
}

TTableDomaine& TableNaturePunition() {
  return TableDomaineEnregistree(DESCRIPTION_NATURE_PUNITION, InitialiserNaturePunition);
}
TANP& NaturePunitionCourante() { return ArticleDe<TANP>(TableNaturePunition()); }

bool RechercherNaturePunition(uint32_t ident) { return TableNaturePunition().RechercherParIdent(ident); }
bool RechercherNaturePunitionParPosition(int32_t position) {
  return TableNaturePunition().RechercherParPosition(position);
}
uint32_t DonnerNombreNaturePunition() { return TableNaturePunition().Nombre(); }

bool RechercherNaturePunitionParLibelle(std::string_view libelle) {
  TANP modele{};
  modele.Libelle.Ecrire(libelle.substr(0, 50));
  return TableNaturePunition().Rechercher(CLE_LIBELLE, OctetsArticle(modele));
}

bool RechercherNaturePunitionDuGenre(uint8_t genre) {
  TANP modele{};
  modele.Genre = genre;
  return TableNaturePunition().RechercherDepuis(CLE_GENRE_LIBELLE, OctetsArticle(modele)) &&
         NaturePunitionCourante().Genre == genre;
}

uint32_t DonnerNaturePunitionDuGenre(uint8_t genre) {
  TTableDomaine::TPosition position(TableNaturePunition());
  return RechercherNaturePunitionDuGenre(genre) ? TableNaturePunition().NumeroCourant() : 0;
}

std::string DonnerLibelleNaturePunitionParDefaut(uint8_t genre) {
  if (genre >= std::size(LIBELLES_PAR_DEFAUT)) return {};
  return TraduireCleOuDefaut(LIBELLES_PAR_DEFAUT[genre][0], LIBELLES_PAR_DEFAUT[genre][1]).substr(0, 50);
}

uint32_t DonnerNaturePunitionExclusionCours() {
  TTableDomaine& t = TableNaturePunition();
  TTableDomaine::TPosition position(t);
  TANP modele{};
  modele.Genre = GNP_ExclusionCours;
  const std::string libelle = DonnerLibelleNaturePunitionParDefaut(GNP_ExclusionCours);
  modele.Libelle.Ecrire(libelle);
  if (!t.RechercherDepuis(CLE_GENRE_LIBELLE, OctetsArticle(modele))) return 0;
  const TANP& n = NaturePunitionCourante();
  return n.Genre == GNP_ExclusionCours && n.Libelle.Lire() == libelle ? t.NumeroCourant() : 0;
}

uint32_t DonnerReferenceNaturePunition(uint32_t ident) {
  return ident == 0 ? 0 : TableNaturePunition().DonnerReference(ident);
}
uint32_t DonnerNumeroNaturePunition(uint32_t nature) { return nature == 0 ? 0 : TableNaturePunition().DonnerIdent(nature); }
std::string DonnerLibelleNaturePunitionCourante() { return NaturePunitionCourante().Libelle.Lire(); }

namespace {
// A copy of nature `nature`, the blank record (kind 4) when there is none.
TANP CopieNature(uint32_t nature) {
  if (EstNaturePunitionValide(nature)) return CopieArticle<TANP>(TableNaturePunition(), nature);
  TANP vide{};
  InitialiserOctetsNaturePunition(reinterpret_cast<uint8_t*>(&vide));
  return vide;
}
}  // namespace

std::string DonnerLibelleNaturePunition(uint32_t nature) { return CopieNature(nature).Libelle.Lire(); }
uint8_t DonnerGenreNaturePunition(uint32_t nature) { return CopieNature(nature).Genre; }
uint32_t DonnerLettreTypeNaturePunition(uint32_t nature) { return CopieNature(nature).LettreType; }
uint32_t DonnerSMSTypeNaturePunition(uint32_t nature) { return CopieNature(nature).SMSType; }
bool EstNaturePunitionValide(uint32_t nature) {
  TTableDomaine& t = TableNaturePunition();
  return nature != 0 && t.Xi() != nullptr && t.Existe(nature);
}

bool EstNaturePunitionParDefaut() {
  const std::string libelle = NaturePunitionCourante().Libelle.Lire();
  for (uint8_t genre = 0; genre < std::size(LIBELLES_PAR_DEFAUT); ++genre)
    if (libelle == DonnerLibelleNaturePunitionParDefaut(genre)) return true;
  return false;
}

bool EstNaturePunitionUtilisee() {
  return ParcourirPunitionsDeNature(TableNaturePunition().NumeroCourant(), [] { return true; });
}
bool EstNaturePunitionNonSupprimable() { return EstNaturePunitionUtilisee() || EstNaturePunitionParDefaut(); }

bool ParcourirNaturesPunition(const std::function<bool()>& traitement) {
  return TableNaturePunition().Parcourir(traitement, 0);
}

// ---------------------------------------------------------------- writers

void CreerArticlesParDefautNaturePunition() {
  for (uint8_t genre = 0; genre < std::size(LIBELLES_PAR_DEFAUT); ++genre) {
    const std::string libelle = DonnerLibelleNaturePunitionParDefaut(genre);
    {
      TTableDomaine::TPosition position(TableNaturePunition());
      if (RechercherNaturePunitionParLibelle(libelle)) continue;
    }
    CreerNaturePunition(libelle, genre);
  }
}

bool CreerNaturePunition(std::string_view libelle, uint8_t genre) {
  TTableDomaine& t = TableNaturePunition();
  TANP a{};
  t.InitialiserArticle(reinterpret_cast<uint8_t*>(&a));
  a.Libelle.Ecrire(libelle.substr(0, 50));
  a.Genre = genre;
  if (!t.Creer(OctetsArticle(a))) return false;
  CrochetsPunition().RafraichirFiltres.Executer();
  return true;
}

bool ModifierNaturePunition(const TANP& article) { return TableNaturePunition().ModifierArticle(OctetsArticle(article)); }

bool ModifierLettreTypeNaturePunition(uint32_t lettreType) {
  if (!ExisteDansTableDomaine(".LTY", lettreType)) return false;
  return TableNaturePunition().ModifierChamp(CNP::LettreType, &lettreType, OP_LETTRE_TYPE);
}
bool ModifierSMSTypeNaturePunition(uint32_t smsType) {
  if (!ExisteDansTableDomaine(".STY", smsType)) return false;
  return TableNaturePunition().ModifierChamp(CNP::SMSType, &smsType, OP_SMS_TYPE);
}
bool ModifierGenreNaturePunition(uint8_t genre) {
  return TableNaturePunition().ModifierChamp(CNP::Genre, &genre, OP_GENRE);
}

bool SupprimerNaturePunition() {
  TTableDomaine& t = TableNaturePunition();
  if (!t.Existe(t.NumeroCourant())) return false;
  t.Supprimer();
  CrochetsPunition().RafraichirFiltres.Executer();
  return true;
}

bool ModifierNaturePunitionDeIdent(uint32_t ident, const TANP& article) {
  return TableNaturePunition().SurIdent(ident, [&] { return ModifierNaturePunition(article); });
}
bool ModifierLettreTypeNaturePunitionDeIdent(uint32_t ident, uint32_t lettreType) {
  return TableNaturePunition().SurIdent(ident, [&] { return ModifierLettreTypeNaturePunition(lettreType); });
}
bool ModifierSMSTypeNaturePunitionDeIdent(uint32_t ident, uint32_t smsType) {
  return TableNaturePunition().SurIdent(ident, [&] { return ModifierSMSTypeNaturePunition(smsType); });
}
bool ModifierGenreNaturePunitionDeIdent(uint32_t ident, uint8_t genre) {
  return TableNaturePunition().SurIdent(ident, [&] { return ModifierGenreNaturePunition(genre); });
}
bool SupprimerNaturePunitionDeIdent(uint32_t ident) {
  return TableNaturePunition().SurIdent(ident, SupprimerNaturePunition);
}

}  // namespace korvale
