#include "domain/reference/KorMotifAbsenceProfesseur.h"

#include "domain/reference/KorPlacesGrille.h"
#include "domain/structure/KorCours.h"
#include "foundation/values/Octets.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_MOTIF_ABSENCE_PROFESSEUR(X) \
  X(Ident, champ::Valeur) X(Couleur, champ::Valeur) X(Genre, champ::Parmi(0, 1)) X(Libelle, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampMotifAbsenceProfesseur, TArticleMotifAbsenceProfesseur, CHAMPS_MOTIF_ABSENCE_PROFESSEUR)
#undef CHAMPS_MOTIF_ABSENCE_PROFESSEUR

namespace {
namespace ChpMAP = ChampMotifAbsenceProfesseur;
using TArticleMAP = TArticleMotifAbsenceProfesseur;

inline constexpr TPlaceFichier PLACES_MOTIF_ABSENCE_PROFESSEUR[] = {
    {ChpMAP::Ident}, {ChpMAP::Couleur}, {ChpMAP::Genre}, {ChpMAP::Libelle}, Bourrage(1)};
inline constexpr TDispositionFichier DISPOSITIONS_MOTIF_ABSENCE_PROFESSEUR[] = {
    {.Taille = 36, .Places = PLACES_MOTIF_ABSENCE_PROFESSEUR}};
inline constexpr TCleTable CLES_MOTIF_ABSENCE_PROFESSEUR[] = {
    {true, {KORVALE_SEGMENT(TArticleMAP, Ident, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TArticleMAP, Position, ComparerEntiers)}},
    {true, {KORVALE_SEGMENT(TArticleMAP, Libelle, ComparerChainesSansCasse)}}};

// The family's creation: colour (4), kind (1), label (26), one byte not read.
uint8_t TraiterOperationMotifAbsenceProfesseur(uint32_t code, uint32_t, uint32_t longueur, const uint8_t* donnees) {
  if ((code & 0xFFFF) != OP_CREER) return 0;  // no change nor deletion from a client
  TLecteurOctets lecteur(donnees, longueur);
  const uint32_t couleur = lecteur.U32();
  const uint8_t genre = lecteur.U8();
  const uint8_t* libelle = lecteur.Prendre(26);
  if (!lecteur.Ok()) return 0;
  return CreerMotifAbsenceProfesseur(LireTexteCourt(libelle, 25), couleur, genre) ? 1 : 0;
}
inline constexpr TOperationsTable OPERATIONS_MOTIF_ABSENCE_PROFESSEUR[] = {
    {0x0100, 0xFFFF, TraiterOperationMotifAbsenceProfesseur}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_MOTIF_ABSENCE_PROFESSEUR = {
    .Extension = ".MAP",
    .Code = 144,
    .Compteur = 139,
    .Famille = 0x98,
    .TailleMemoire = sizeof(TArticleMAP),
    .Champs = ChpMAP::CHAMPS,
    .Dispositions = DISPOSITIONS_MOTIF_ABSENCE_PROFESSEUR,
    .Cles = CLES_MOTIF_ABSENCE_PROFESSEUR,
    .ClePosition = 2,
    .CreerParDefaut = [] {},  // the request's brackets only: a base starts without reasons
    .Operations = OPERATIONS_MOTIF_ABSENCE_PROFESSEUR};
static_assert(EstDescriptionValide(DESCRIPTION_MOTIF_ABSENCE_PROFESSEUR));

void InitialiserMotifAbsenceProfesseur() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_MOTIF_ABSENCE_PROFESSEUR);
  // A reason's record number is given again to a later reason: the absences naming it lose it.
  t.DefinirCascadeSuppression([] { EffacerReferencesVers(".MAP", TableMotifAbsenceProfesseur().NumeroCourant()); });
  t.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                [](TFlux& flux, int32_t nombre, const TypeVersion&) {
                                  PasserArticlesMonoFichier(flux, nombre, 36, true);
                                });
  // The week grid draws an absence in its reason's colour.
  ReglagesAffichageGrille().CouleurDeRang.Installer("KorMotifAbsenceProfesseur", [](int32_t rang, uint32_t& couleur) {
    return rang > 0 && TableMotifAbsenceProfesseur().SurReference(uint32_t(rang), [&couleur] {
      couleur = MotifAbsenceProfesseurCourant().Couleur;
      return true;
    });
  });
}

TTableDomaine& TableMotifAbsenceProfesseur() {
  return TableDomaineEnregistree(DESCRIPTION_MOTIF_ABSENCE_PROFESSEUR, InitialiserMotifAbsenceProfesseur);
}
TArticleMAP& MotifAbsenceProfesseurCourant() { return ArticleDe<TArticleMAP>(TableMotifAbsenceProfesseur()); }

bool PositionnerMotifAbsenceProfesseurSurNumero(uint32_t ident) {
  return TableMotifAbsenceProfesseur().RechercherParIdent(ident);
}
bool PositionnerMotifAbsenceProfesseurSurPositionFichier(int32_t position) {
  return TableMotifAbsenceProfesseur().RechercherParPosition(position);
}
uint32_t DonnerNombreMotifsAbsenceProfesseur() { return TableMotifAbsenceProfesseur().Nombre(); }

bool CreerMotifAbsenceProfesseur(std::string_view libelle, uint32_t couleur, uint8_t genre) {
  TArticleMAP a{};
  a.Couleur = couleur;
  a.Genre = genre;
  a.Libelle.Ecrire(libelle);
  return TableMotifAbsenceProfesseur().Creer(reinterpret_cast<const uint8_t*>(&a));
}

bool SupprimerMotifAbsenceProfesseurCourant() { return TableMotifAbsenceProfesseur().Supprimer(); }

bool ParcourirMotifsAbsenceProfesseur(const std::function<bool()>& traitement) {
  return TableMotifAbsenceProfesseur().Parcourir(traitement, 0);
}

}  // namespace korvale
