#pragma once
// Key comparators: compare(address of the stored value, address of the other value, width in
// bytes) -> -1 (stored first), 0 (equal) or 1 (stored after). Tables hand one to the Xi engine
// for each segment of their keys; those that ignore the width are used with their type's width.
// Descending forms answer the reverse order. All are pure functions, callable from any thread.

#include <cstdint>

namespace korvale {

using TComparateurCle = int32_t (*)(const void* premier, const void* second, int32_t longueur);

int32_t ComparerZonesMemoire(const void* premier, const void* second, int32_t longueur);
// Length-prefixed 8-bit strings (one length byte, then the characters), case-insensitive with the
// system's one text comparison (ComparerTextesSansCasse). The length byte is clamped to
// longueur - 1 when longueur is positive, so a damaged length never reads past the field.
int32_t ComparerChainesSansCasse(const void* premier, const void* second, int32_t longueur);
int32_t ComparerOctets(const void* premier, const void* second, int32_t longueur);
int32_t ComparerOctetsDecroissant(const void* premier, const void* second, int32_t longueur);
int32_t ComparerMots(const void* premier, const void* second, int32_t longueur);
int32_t ComparerCardinaux(const void* premier, const void* second, int32_t longueur);
int32_t ComparerCardinauxDecroissant(const void* premier, const void* second, int32_t longueur);
int32_t ComparerEntiers(const void* premier, const void* second, int32_t longueur);
int32_t ComparerZonesCardinaux(const void* premier, const void* second, int32_t longueur);
// longueur / 8 doubles; equal within max(min(|a|, |b|) x 1e-12, 1e-12).
int32_t ComparerReels(const void* premier, const void* second, int32_t longueur);
int32_t ComparerReelsDecroissant(const void* premier, const void* second, int32_t longueur);
// Weekly domains (7 bytes, bit n of the set = week n): the first week 1..52 in one set only
// decides, -1 when it is in the first set.
int32_t ComparerDomaines(const void* premier, const void* second, int32_t longueur);

}  // namespace korvale
