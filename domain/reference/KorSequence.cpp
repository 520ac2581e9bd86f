#include "domain/reference/KorSequence.h"

#include "domain/reference/KorLibellesHeures.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/values/Octets.h"

namespace korvale {

#define CHAMPS_SEQUENCE(X) \
  X(Ident, champ::Valeur) X(Code, champ::Texte) X(PremierePlace, champ::Valeur) X(NombrePlaces, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampSequence, TArticleSequence, CHAMPS_SEQUENCE)

inline constexpr TPlaceFichier PLACES_SEQUENCE[] = {{ChampSequence::Ident},
                                                    {ChampSequence::Code},
                                                    {AUCUN_CHAMP, 1},
                                                    {ChampSequence::PremierePlace},
                                                    {ChampSequence::NombrePlaces}};
inline constexpr TDispositionFichier DISPOSITIONS_SEQUENCE[] = {{{}, 16, PLACES_SEQUENCE}};
inline constexpr TCleTable CLES_SEQUENCE[] = {{true, {KORVALE_SEGMENT(TArticleSequence, Code, ComparerChainesSansCasse)}}};
// Creation: code (3), a byte not read, first place (4), number of places (4).
inline constexpr TChampRequete LU_CREATION_SEQUENCE[] = {lu::Texte(2), lu::Bourrage(1), lu::Entier, lu::Entier};
inline constexpr TRequeteTable REQUETES_SEQUENCE[] = {
    {0x0100, LU_CREATION_SEQUENCE, [](TContexteRequete& r) { return CreerSequence(r.Texte(0), r.I32(2), r.I32(3)); }}};
inline constexpr TDescriptionTable DESCRIPTION_SEQUENCE = {
    .Extension = ".SEQ", .Code = 73, .Compteur = 74, .Famille = 0x4A, .TailleMemoire = sizeof(TArticleSequence),
    .Champs = ChampSequence::CHAMPS, .Dispositions = DISPOSITIONS_SEQUENCE, .Cles = CLES_SEQUENCE,
    .Requetes = REQUETES_SEQUENCE};
static_assert(EstDescriptionValide(DESCRIPTION_SEQUENCE));

namespace {

constexpr int32_t CLE_CODE_SEQUENCE = 2;


}  // namespace

KORVALE_DEFINIR_ALIAS(ALIAS_SEQUENCE, TableSequence, DESCRIPTION_SEQUENCE, ChampSequence)

TServicesCorrespondanceSequences& DonnerServicesCorrespondanceSequences() {
  static TServicesCorrespondanceSequences services;
  return services;
}

void InitialiserSequence() {
  EnregistrerTableDomaine(DESCRIPTION_SEQUENCE);
}

// ---------------------------------------------------------------- operations

bool CreerSequence(std::string_view code, int32_t premierePlace, int32_t nombrePlaces) {
  TArticleSequence a{};
  a.Code.Ecrire(code.substr(0, 2));
  a.PremierePlace = premierePlace;
  a.NombrePlaces = nombrePlaces;
  return TableSequence().Creer(OctetsArticle(a));
}

void ImporterSequenceGEP(std::string_view code, std::string_view libelleDebut, std::string_view libelleFin,
                         std::string_view libelleLong) {
  if (TableSequence().Xi() == nullptr) return;
  code = code.substr(0, 2);
  const std::string debut = NormaliserTexteHeure(libelleDebut), fin = NormaliserTexteHeure(libelleFin);
  const int32_t a = RechercherPlaceDeLibelleHoraire(debut), b = RechercherPlaceDeLibelleHoraire(fin);
  // An end before the start would map a negative number of places: such a row is unmapped.
  if (a >= 0 && b > a) {
    CreerSequence(code, a, b - a);
    return;
  }
  bool aCorrespondre = false;
  if (!PositionnerSequenceSurCode(code))
    aCorrespondre = CreerSequence(code, 0, 0);
  else
    aCorrespondre = SequenceCourante().NombrePlaces == 0;
  const TServicesCorrespondanceSequences& s = DonnerServicesCorrespondanceSequences();
  if (aCorrespondre && s.EnregistrerCorrespondanceSequence)
    s.EnregistrerCorrespondanceSequence(debut, fin, std::string(code), std::string(libelleLong.substr(0, 15)));
}

void PurgerSequencesGEP() {
  const TServicesCorrespondanceSequences& s = DonnerServicesCorrespondanceSequences();
  // Without the import's table nothing tells which codes it kept: nothing is deleted.
  if (!s.EstCodeCorrespondanceSequence) return;
  TableSequence().Parcourir([&] {
    const std::string code = SequenceCourante().Code.Lire();
    if (!s.EstCodeCorrespondanceSequence(code)) {
      SupprimerSequenceCourante();
      if (s.SupprimerCorrespondanceSequence) s.SupprimerCorrespondanceSequence(code);
    }
    return false;
  });
}

// ---------------------------------------------------------------- queries

int32_t DonnerPremierePlaceSequence(std::string_view code) {
  if (!PositionnerSequenceSurCode(code) || SequenceCourante().NombrePlaces == 0) return -1;
  return SequenceCourante().PremierePlace;
}

int32_t DonnerDernierePlaceSequence(std::string_view code) {
  if (!PositionnerSequenceSurCode(code) || SequenceCourante().NombrePlaces == 0) return -1;
  return SequenceCourante().PremierePlace + SequenceCourante().NombrePlaces - 1;
}

KORVALE_ATTEINDRE_CROCHETS(KorSequence_DonnerServicesCorrespondanceSequences, DonnerServicesCorrespondanceSequences())

}  // namespace korvale
