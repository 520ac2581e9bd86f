#include "domain/reference/KorFamille.h"

#include <cstring>
#include <vector>

#include "domain/reference/KorRelationFamille.h"
#include "domain/reference/KorSousFamille.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

#define CHAMPS_FAMILLE(X) X(Ident, champ::Valeur) X(Nom, champ::Texte) X(Genre, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampFamille, TArticleFamille, CHAMPS_FAMILLE)
#undef CHAMPS_FAMILLE

namespace {

namespace CF = ChampFamille;
constexpr int32_t CLE_GENRE_NOM_FAMILLE = 2;
constexpr uint16_t TAILLE_ANCIENNE_FAMILLE = 280;

bool ConvertirAncienneFamille(const uint8_t* fichier, uint8_t* memoire);
bool ConvertirFamilleEnAncienArticle(const uint8_t* memoire, uint8_t* fichier);
void CreerSousFamilleDeAncienneFamille(const uint8_t* fichier, const uint8_t* memoire);

inline constexpr TPlaceFichier PLACES_FAMILLE[] = {{CF::Ident}, {CF::Nom}, {CF::Genre}, Bourrage(2)};

}  // namespace

// Before 9.0.0.0 a record is an ident and an old family's name (the rest unread), which now
// names a sub-family.
inline constexpr TDispositionFichier DISPOSITIONS_FAMILLE[] = {
    {.Avant = {9, 0, 0, 0},
     .Taille = TAILLE_ANCIENNE_FAMILLE,
     .Lire = ConvertirAncienneFamille,
     .Ecrire = ConvertirFamilleEnAncienArticle,
     .ApresLecture = CreerSousFamilleDeAncienneFamille},
    {.Taille = 24, .Places = PLACES_FAMILLE}};
inline constexpr TCleTable CLES_FAMILLE[] = {
    {true,
     {KORVALE_SEGMENT(TArticleFamille, Genre, ComparerZonesMemoire),
      KORVALE_SEGMENT(TArticleFamille, Nom, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_FAMILLE[] = {{0x0201, CF::Nom}};
// 0x0100: the name (a length byte and 16 characters) then the kind; 0x0301 deletes every
// family; 0x0302 the families of an ident buffer, answered with the idents that designate none.
inline constexpr TChampRequete LU_CREATION_FAMILLE[] = {lu::Texte(16), lu::Octet};
inline constexpr TRequeteTable REQUETES_FAMILLE[] = {
    {OP_CREER, LU_CREATION_FAMILLE, [](TContexteRequete& r) { return CreerFamille(r.U8(1), r.Texte(0)); }},
    {OP_SUPPRIMER_LISTE, {}, RoutineFaite<SupprimerToutesFamilles>},
    {0x0302, {}, SupprimerIdentsRequete<SupprimerFamilleCourante>}};
inline constexpr TDescriptionTable DESCRIPTION_FAMILLE = {.Extension = ".FAM",
                                                          .Code = 1,
                                                          .Compteur = 63,
                                                          .Famille = 0x0D,
                                                          .RequetesChamps = CHAMPS_MODIFIES_FAMILLE,
                                                          .TailleMemoire = sizeof(TArticleFamille),
                                                          .Champs = CF::CHAMPS,
                                                          .Dispositions = DISPOSITIONS_FAMILLE,
                                                          .Cles = CLES_FAMILLE,
                                                          .Requetes = REQUETES_FAMILLE};
static_assert(EstDescriptionValide(DESCRIPTION_FAMILLE));

namespace {

TArticleFamille ModeleFamille(uint8_t genre, std::string_view nom) {
  TArticleFamille a{};
  a.Genre = genre;
  a.Nom.Ecrire(nom);
  return a;
}

// The record number of the family of that kind and name, the position kept; 0 when none.
uint32_t ChercherFamille(uint8_t genre, std::string_view nom) {
  TTableDomaine& t = TableFamille();
  TTableDomaine::TPosition position(t);
  const TArticleFamille modele = ModeleFamille(genre, nom);
  return t.Rechercher(CLE_GENRE_NOM_FAMILLE, OctetsArticle(modele)) ? t.NumeroCourant() : 0;
}

std::string NomAncienneFamille(const uint8_t* fichier) { return LireTexteCourt(fichier + 4, 16); }

// The first old record becomes the family; each later one only a sub-family of it (made here,
// the record itself not inserted).
bool ConvertirAncienneFamille(const uint8_t* fichier, uint8_t* memoire) {
  const uint32_t famille = ChercherFamille(GENRE_FAMILLE_PROFESSEURS, NOM_FAMILLE_ANCIENNE);
  if (famille != 0) {
    CreerSousFamille(famille, NomAncienneFamille(fichier));
    if (TNetXi* table = TableFamille().Table()) table->IgnorerArticleLu();
    return true;
  }
  auto& a = *reinterpret_cast<TArticleFamille*>(memoire);
  a.Ident = 1;
  a.Nom.Ecrire(NOM_FAMILLE_ANCIENNE);
  a.Genre = GENRE_FAMILLE_PROFESSEURS;
  return true;
}

bool ConvertirFamilleEnAncienArticle(const uint8_t* memoire, uint8_t* fichier) {
  const TArticleFamille a = ArticleDeOctets<TArticleFamille>(memoire);
  octets_le::EcrireU32(fichier, a.Ident);
  EcrireTexteCourt(fichier + 4, 16, a.Nom.Lire());
  return true;
}

void CreerSousFamilleDeAncienneFamille(const uint8_t* fichier, const uint8_t*) {
  if (const uint32_t famille = ChercherFamille(GENRE_FAMILLE_PROFESSEURS, NOM_FAMILLE_ANCIENNE))
    CreerSousFamille(famille, NomAncienneFamille(fichier));
}

// The deletion's cascade, on the current family: its sub-families in one array order, then the
// relations that still name the family.
void SupprimerDependancesFamille() {
  const uint32_t famille = TableFamille().NumeroCourant();
  SupprimerSousFamillesDeFamilleCourante();
  SupprimerRelationsDeFamille(famille);
}

// ---- Mono-files ----

// A family of the file (its ident and its kind and name): in teacher-file mode merged with the
// base's family of that ident, else of that kind and name, else created; the file's ident then
// stands for it. Otherwise created (an old file's records all meet in one family).
void LireFamilleMonoFichier(uint32_t identFichier, const TArticleFamille& lue, bool fusion) {
  TTableDomaine& t = TableFamille();
  uint32_t famille = 0;
  if (fusion && t.RechercherParIdent(identFichier)) famille = t.NumeroCourant();
  if (famille == 0) famille = ChercherFamille(lue.Genre, lue.Nom.Lire());
  if (famille == 0 && CreerFamille(lue.Genre, lue.Nom.Lire())) famille = t.NumeroCourant();
  if (fusion) AjouterCorrespondanceIdent(1, static_cast<int32_t>(identFichier), static_cast<int32_t>(t.DonnerIdent(famille)));
}

bool EstVersionAncienneFamille(const TypeVersion& version) { return EstVersionAnterieureANumeros(version, 9, 0, 0, 0, 3); }

// A teachers' file merged, or an old file's records folded into sub-families of one family.
void LireFamillesMonoFichier(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  const bool ancienne = EstVersionAncienneFamille(version);
  TTableDomaine& table = TableFamille();
  const TDispositionFichier& f = table.DispositionMonoFichierDeVersion(version);
  std::vector<uint8_t> tampon(f.Taille);
  for (int32_t i = 0; i < nombre; ++i) {
    if (flux.Lire(tampon.data(), f.Taille) != f.Taille) VerifierLectureFichier(-1);
    const uint32_t identFichier = octets_le::LireU32(tampon.data());
    TArticleFamille lue = ModeleFamille(GENRE_FAMILLE_PROFESSEURS, NOM_FAMILLE_ANCIENNE);
    if (!ancienne) table.VersMemoire(f, tampon.data(), reinterpret_cast<uint8_t*>(&lue), CM_Creation);
    LireFamilleMonoFichier(identFichier, lue, EstModeFichierProfesseur());
    if (ancienne && !EstModeFichierProfesseur())
      if (const uint32_t famille = ChercherFamille(lue.Genre, lue.Nom.Lire()))
        CreerSousFamille(famille, NomAncienneFamille(tampon.data()));
    VerifierLectureFichier();
  }
}

TTableDomaine* g_famille = nullptr;

}  // namespace

void InitialiserFamille() {
  g_famille = &EnregistrerTableDomaine(DESCRIPTION_FAMILLE);
  g_famille->DefinirCascadeSuppression(SupprimerDependancesFamille);
  g_famille->DetournerLectureMonoFichier(
      [](const TypeVersion& version) { return EstVersionAncienneFamille(version) || EstModeFichierProfesseur(); },
      LireFamillesMonoFichier);
}

KORVALE_DEFINIR_ALIAS(ALIAS_FAMILLE, TableFamille, DESCRIPTION_FAMILLE, CF)

// ---------------------------------------------------------------- reading

bool PositionnerFamilleSurNom(uint8_t genre, std::string_view nom) {
  const TArticleFamille modele = ModeleFamille(genre, nom);
  return TableFamille().Rechercher(CLE_GENRE_NOM_FAMILLE, OctetsArticle(modele));
}


bool ParcourirFamillesDeGenre(uint8_t genre, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableFamille();
  return t.ParcourirNumeros(
      NumerosParChamp(t, CLE_GENRE_NOM_FAMILLE, &TArticleFamille::Genre, genre, ModeleFamille(genre, "")), traitement);
}

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_FAMILLE_COMPTES, TableFamille)

bool PositionnerFamilleDeRang(uint32_t rang, uint8_t genre) {
  if (genre == 0 || rang == 0) return false;
  uint32_t n = 0, trouvee = 0;
  ParcourirFamillesDeGenre(genre, [&] {
    if (++n == rang) trouvee = TableFamille().NumeroCourant();
    return trouvee != 0;
  });
  return trouvee != 0 && LireArticleXi(TableFamille().Xi(), trouvee);
}

uint32_t DonnerRangFamille(uint32_t famille) {
  const uint8_t genre = DonnerGenreFamille(famille);
  if (genre == 0) return 0;
  uint32_t rang = 0;
  const bool trouve = ParcourirFamillesDeGenre(genre, [&] { return ++rang, TableFamille().NumeroCourant() == famille; });
  return trouve ? rang : 0;
}

bool EstFamilleCouranteUtilisee() {
  TTableDomaine& t = TableFamille();
  return t.Existe(t.NumeroCourant()) && FamilleARelation(t.NumeroCourant());
}

// ---------------------------------------------------------------- changes

bool CreerFamille(uint8_t genre, std::string_view nom) {
  const TArticleFamille a = ModeleFamille(genre, nom);
  return TableFamille().Creer(OctetsArticle(a));
}

void SupprimerToutesFamilles() {
  TTableDomaine& t = TableFamille();
  TTraitementEnCours traitement(t.CodeRequete(0x0301));
  TModificationBase modification;
  t.Parcourir(SupprimerFamilleCourante);
}

uint8_t TraiterRequeteFamille(uint32_t code, uint32_t parametre, uint32_t longueur, const void* donnees) {
  return TableFamille().TraiterRequete(code, parametre, longueur, donnees);
}

}  // namespace korvale
