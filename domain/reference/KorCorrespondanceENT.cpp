#include "domain/reference/KorCorrespondanceENT.h"

namespace korvale {

namespace {

using AEnt = TArticleCorrespondanceENT;

#define CHAMPS_ENT(X)                                                                                          \
  X(Ident, champ::Valeur) X(IdentifiantKorvale, champ::Texte) X(GenreRessource, champ::Valeur)                  \
      X(IdentifiantENT, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampEnt, AEnt, CHAMPS_ENT)

constexpr TPlaceFichier PLACES_ENT[] = {{ChampEnt::Ident},          {ChampEnt::IdentifiantKorvale},
                                        {ChampEnt::GenreRessource}, {ChampEnt::IdentifiantENT},
                                        Bourrage(2)};
constexpr TDispositionFichier DISPOSITIONS_ENT[] = {{{}, 300, PLACES_ENT}};

// The identifier here compares over its whole field, byte by byte: a comparison of its first four
// bytes only would make "ELE123" and "ELE124" collide. Only more records coexist this way, so
// every stored base still reads.
constexpr TCleTable CLES_ENT[] = {
    {true,
     {KORVALE_SEGMENT(AEnt, GenreRessource, ComparerOctets), KORVALE_SEGMENT(AEnt, IdentifiantKorvale, ComparerZonesMemoire),
      KORVALE_SEGMENT(AEnt, IdentifiantENT, ComparerChainesSansCasse)}}};

bool CorrespondanceToujoursSaine(const uint8_t*) { return true; }
void NeRienCorriger(uint8_t*, int32_t) {}
constexpr TVerificateurTable VERIFICATEURS_ENT[] = {
    {"V\xE9rification CorrespondanceENT : ", AUCUN_CHAMP, &CorrespondanceToujoursSaine, &NeRienCorriger}};

}  // namespace

extern constexpr TDescriptionTable DESCRIPTION_CORRESPONDANCE_ENT = {
    .Extension = ".ENT", .Nom = "CORRESPONDANCEENT", .TailleMemoire = sizeof(AEnt), .Champs = ChampEnt::CHAMPS,
    .Dispositions = DISPOSITIONS_ENT, .Cles = CLES_ENT, .Depuis = {10, 0, 0, 0},
    .Forme = TFormeDeclaration::Classe, .Classe = "TNetCorrespondanceENT", .NumerotationAutomatique = true,
    .Verificateurs = VERIFICATEURS_ENT};
static_assert(EstDescriptionValide(DESCRIPTION_CORRESPONDANCE_ENT));

void InitialiserCorrespondanceENT() { EnregistrerTableDomaine(DESCRIPTION_CORRESPONDANCE_ENT); }

KORVALE_DEFINIR_ALIAS(ALIAS_CORRESPONDANCE_ENT, TableCorrespondanceENT,
                      DESCRIPTION_CORRESPONDANCE_ENT, ChampEnt)

}  // namespace korvale
