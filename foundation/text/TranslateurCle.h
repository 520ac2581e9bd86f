#pragma once
// TTranslateurCle: the old-to-new identifier correspondences of one import or merge, in
// named tables (one per kind of identifier). Table names are compared byte by byte,
// case-sensitively. Each table maps an old identifier to its new one; 0 is never stored as
// a new identifier: giving 0 removes the translation.
// Ownership: the translator owns its tables and frees them with itself. A value stored
// under a table name that is not a TAssociationCardinalCardinal makes every operation on
// that table throw EInvalidCast. Not thread-safe: one import uses it.
#include <cstdint>
#include <string>

#include "foundation/text/Association.h"

namespace korvale {

class TTranslateurCle : public TAssociationStringObject {
    KORVALE_CLASSE(TTranslateurCle, TAssociationStringObject)

    TTranslateurCle() : TAssociationStringObject(true, false) {}

    // Creates the table when absent; a later call for the same old identifier replaces
    // the translation, a new identifier of 0 removes it.
    void AjouterTraduction(const std::string& table, uint32_t ancien, uint32_t nouveau);
    // False when the table is absent or does not hold the old identifier.
    bool ChercherTraduction(const std::string& table, uint32_t ancien, uint32_t& nouveau) const;
    // Replaces the identifier by its translation when there is one.
    bool Traduire(const std::string& table, uint32_t& identifiant) const;

private:
    TAssociationCardinalCardinal* Table(const std::string& nom) const;
};

}  // namespace korvale
