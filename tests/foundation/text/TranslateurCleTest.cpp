/*
 * Checks a translator that holds one table per case-sensitive string key, each mapping old numbers
 * to new ones. Traduire changes its argument in place when it finds an entry and otherwise leaves
 * it alone.
 */
#include "foundation/text/TranslateurCle.h"

#include <gtest/gtest.h>

#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {
namespace {

TEST(TranslateurCle, TablesSensiblesALaCasse) {
    auto* t = new TTranslateurCle;
    uint32_t id = 5;
    EXPECT_FALSE(t->Traduire("X", id));
    EXPECT_EQ(id, 5u);
    t->AjouterTraduction("X", 5, 9);
    t->AjouterTraduction("Y", 5, 7);
    EXPECT_TRUE(t->Traduire("X", id));
    EXPECT_EQ(id, 9u);
    id = 5;
    EXPECT_FALSE(t->Traduire("x", id));
    EXPECT_EQ(id, 5u);
    uint32_t nouveau = 0;
    EXPECT_TRUE(t->ChercherTraduction("Y", 5, nouveau));
    EXPECT_EQ(nouveau, 7u);
    t->AjouterTraduction("X", 5, 11);  // replaced
    EXPECT_TRUE(t->ChercherTraduction("X", 5, nouveau));
    EXPECT_EQ(nouveau, 11u);
    t->AjouterTraduction("X", 5, 0);  // removed
    EXPECT_FALSE(t->ChercherTraduction("X", 5, nouveau));
    t->AjouterTraduction("Z", 1, 0);  // an empty table
    EXPECT_FALSE(t->ChercherTraduction("Z", 1, nouveau));
    // X, Y and Z keep their tables even though X's was emptied and Z's never held an entry.
    EXPECT_EQ(t->Nombre(), 3);
    t->Free();
}

TEST(TranslateurCle, ValeurDUneAutreClasse) {
    auto* t = new TTranslateurCle;
    t->Affecter("X", new TAssociationStringCardinal);
    uint32_t id = 1;
    // A foreign value under the key must raise an exception, not be read as a translation table.
    EXPECT_THROW(t->Traduire("X", id), EInvalidCast);
    t->Free();
}

}  // namespace
}  // namespace korvale
