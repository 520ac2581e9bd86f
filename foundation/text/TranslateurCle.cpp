/*
 * Keeps old-to-new identifier tables by name in the inherited string-to-object association: Table
 * fetches one and checks its type, additions create it on demand, and lookups take an absent table
 * as no translation.
 */
#include "foundation/text/TranslateurCle.h"

#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {

TAssociationCardinalCardinal* TTranslateurCle::Table(const std::string& nom) const {
    TObject* objet = Donner(nom);
    if (objet == nullptr) return nullptr;
    auto* table = dynamic_cast<TAssociationCardinalCardinal*>(objet);
    if (table == nullptr) throw EInvalidCast("Transtypage incorrect");
    return table;
}

void TTranslateurCle::AjouterTraduction(const std::string& table, uint32_t ancien,
                                        uint32_t nouveau) {
    TAssociationCardinalCardinal* t = Table(table);
    if (t == nullptr) {
        t = new TAssociationCardinalCardinal(0, false);
        Affecter(table, t);
    }
    t->Affecter(ancien, nouveau);
}

bool TTranslateurCle::ChercherTraduction(const std::string& table, uint32_t ancien,
                                         uint32_t& nouveau) const {
    TAssociationCardinalCardinal* t = Table(table);
    if (t == nullptr || !t->Contient(ancien)) return false;
    nouveau = t->Donner(ancien);
    return true;
}

bool TTranslateurCle::Traduire(const std::string& table, uint32_t& identifiant) const {
    // The old identifier goes in by value and the result comes back by reference, so one variable
    // serves for both and stays unchanged when the answer is false.
    return ChercherTraduction(table, identifiant, identifiant);
}

}  // namespace korvale
