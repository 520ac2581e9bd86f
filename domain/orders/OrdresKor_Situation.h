#pragma once
// The generated orders of KorSituation.h: the entity's description for the order templates
// (domain/orders/OrdresEntite.h) and its classes under their wire names.
#include "domain/reference/KorSituation.h"
#include "domain/reference/TableLibellesSconet.h"

namespace korvale {

// Base files older than 10.0.0 (class TNetSituation9_0_0): 52 bytes, the short label (4) before
// the long one, no code.
namespace situation_sconet {
inline constexpr TPlaceFichier PLACES_SITUATION_52[] = {
    {libelles_sconet::Ident}, {libelles_sconet::LibelleCourt, 5}, {libelles_sconet::LibelleLong}, Bourrage(2)};
inline constexpr TDispositionFichier DISPOSITIONS_SITUATION[] = {
    {.Avant = {10, 0, 0, 0}, .Taille = 52, .Places = PLACES_SITUATION_52, .SuffixeClasse = "9_0_0"}, {.Taille = 60}};
}  // namespace situation_sconet

KORVALE_ENTITE_LIBELLES_SCONET_AVEC(Situation, Situations, TArticleSituation, ".SIT", "Situation", "TNetSituation", MODULE_SITUATION,
                                    libelles_sconet::PARAMETRES_CREATION_COURT, static void MettreAJourDependants(uint32_t numero, uint8_t genre);
                                    static constexpr const auto& Dispositions = situation_sconet::DISPOSITIONS_SITUATION;
                                    static constexpr uint32_t Depuis[4] = {0, 0, 0, 0};)

}  // namespace korvale
