/*
 * Tests the property tree, its XML form and the text form of sets. A dotted path leads through
 * nested trees to typed values, and names ignore case. Reading with the wrong type or walking
 * through a plain value raises an exception, while a missing name can fall back to a default. The
 * XML saver writes one element per value under a node supplied by the caller, and loading rebuilds
 * the tree from such a node. Message texts are compared byte for byte in a single-byte encoding,
 * so accented letters appear as escapes.
 */
#include "foundation/system/Proprietes.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {
namespace {

// Returns the message of the exception thrown by f, or an empty string if nothing is thrown, so a
// missing exception fails the comparison with the expected text.
std::string MessageDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(Proprietes, CheminsEtSousArbres) {
    TProprietes p;
    // The intermediate tree "a" is created on the way. The count is 1 because it covers the top
    // level only.
    p.Ajouter("a.b", CreerValeurPropEntier(1));
    EXPECT_EQ(p.DonnerNombre(), 1);
    TypeValeurProp v;
    ASSERT_TRUE(p.Chercher("a", v));
    EXPECT_EQ(v.Genre, tvProprietes);
    EXPECT_THROW(p.Ajouter("a.b", CreerValeurPropEntier(2)), EStringListError);
    EXPECT_EQ(MessageDe([&] { p.Ajouter("a.b", CreerValeurPropEntier(2)); }),
              "La liste de cha\xEEnes n'autorise pas les doublons");
    // Ajouter refuses an existing path; Remplacer is the call that overwrites it.
    p.Remplacer("a.b", CreerValeurPropEntier(3));
    EXPECT_EQ(p.DonnerEntier("a.b", 0), 3);
    ASSERT_TRUE(p.Chercher("A.B", v));  // names ignore case
    EXPECT_EQ(DonnerEntierValeurProp(v), 3);

    // "a.b" holds an integer (type 0), so the path cannot go below it. Chercher raises, whereas
    // Existe just answers false.
    EXPECT_EQ(MessageDe([&] { p.Chercher("a.b.c", v); }),
              "Path invalide : sous-propri\xE9t\xE9 de type 0 et non 6 (tvProprietes)");
    EXPECT_FALSE(p.Existe("a.b.c"));
    // Ajouter reports the same situation with its own unaccented text, so the two messages must
    // not be merged.
    EXPECT_EQ(MessageDe([&] { p.Ajouter("a.b.c", CreerValeurPropEntier(1)); }),
              "Path invalide : sous-propriete de type 0 et non 6 (tvProprietes)");
    EXPECT_EQ(MessageDe([&] { p.Chercher(".a", v); }),
              "S\xE9parateur \".\" mal plac\xE9 dans \".a\"");
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // break, the letter e would join \xE9.
    EXPECT_EQ(MessageDe([&] { p.Lire("x", v); }), "Propri\xE9t\xE9 non trouv\xE9" "e : x");
    std::string nom;
    // The tree has one top-level entry, so index 0 is the only valid one.
    EXPECT_EQ(MessageDe([&] { p.DonnerPropriete(1, nom, v); }),
              "Index propri\xE9t\xE9 hors limites (1)");
    EXPECT_FALSE(p.Existe("zz"));
    EXPECT_EQ(p.DonnerChaine("zz", "defaut"), "defaut");
    EXPECT_TRUE(p.DonnerBooleen("zz", true));
}

TEST(Proprietes, ValeursEtGenres) {
    EXPECT_EQ(MessageDe([] { DonnerChaineValeurProp(CreerValeurPropEntier(1)); }),
              "Type mismatch : 4 attendu 0 trouv\xE9");
    EXPECT_THROW(DonnerBooleenValeurProp(CreerValeurPropEntier(1)),
                 EExceptionProprieteTypeMismatch);
    EXPECT_TRUE(SontValeursPropEgales(CreerValeurPropChaine("a"), CreerValeurPropChaine("a")));
    EXPECT_FALSE(SontValeursPropEgales(CreerValeurPropChaine("a"), CreerValeurPropChaine("A")));
    // Equality needs the same type as well as the same number.
    EXPECT_FALSE(SontValeursPropEgales(CreerValeurPropEntier(1), CreerValeurPropCardinal(1)));
    // Where long double can tell these two values apart, they are equal only thanks to a
    // tolerance.
    EXPECT_TRUE(SontValeursPropEgales(CreerValeurPropExtended(1.0L),
                                      CreerValeurPropExtended(1.0L + 1e-17L)));
    // Two separate buffers with the same bytes: blobs must compare by content, not by address.
    auto a = TValeurProp::CreateBlob(reinterpret_cast<const uint8_t*>("ab"), 2);
    auto b = TValeurProp::CreateBlob(reinterpret_cast<const uint8_t*>("ab"), 2);
    EXPECT_TRUE(SontValeursPropEgales(a->Valeur(), b->Valeur()));
    EXPECT_TRUE(a->Valeur().Possede);
    EXPECT_FALSE(CreerValeurPropEntier(1).Possede);

    TProprietes p;
    int32_t entier = 7;
    uint8_t enumere = 3;
    bool booleen = true;
    std::string chaine = "x";
    uint8_t ensemble[2] = {5, 1};
    // Mode 1 copies the variable into the tree and mode 0 copies it back.
    p.EchangerEntier("e", entier, 1);
    p.EchangerEnumere("n", enumere, 1);
    p.EchangerBooleen("b", booleen, 1);
    p.EchangerChaine("s", chaine, 1);
    p.EchangerEnsemble("t", ensemble, 2, 1);
    // Everything is cleared so that the values checked below can only come from the tree.
    entier = 0;
    enumere = 0;
    booleen = false;
    chaine.clear();
    uint8_t relu[2] = {0, 0};
    p.EchangerEntier("e", entier, 0);
    p.EchangerEnumere("n", enumere, 0);
    p.EchangerBooleen("b", booleen, 0);
    p.EchangerChaine("s", chaine, 0);
    p.EchangerEnsemble("t", relu, 2, 0);
    p.EchangerEntier("absent", entier, 0);  // missing: unchanged
    p.EchangerEntier("e", entier, 2);       // other modes: nothing
    EXPECT_EQ(entier, 7);
    EXPECT_EQ(enumere, 3);
    EXPECT_TRUE(booleen);
    EXPECT_EQ(chaine, "x");
    EXPECT_EQ(relu[0], 5);
    EXPECT_EQ(relu[1], 1);
    // A missing name is ignored, but a present name of another type raises: "e" holds an integer.
    EXPECT_THROW(p.EchangerBooleen("e", booleen, 0), EExceptionProprieteTypeMismatch);
}

TEST(Proprietes, Enumeration) {
    TProprietes p;
    p.Ajouter("s.y", CreerValeurPropEntier(3));
    p.Ajouter("a", CreerValeurPropEntier(1));
    p.Ajouter("s.x", CreerValeurPropEntier(2));
    // An empty sub-tree yields no path of its own, so "t" must be absent from the walk.
    p.Ajouter("t", CreerValeurPropProprietes(std::make_shared<TProprietes>()));
    auto e = p.CreerEnumerateur();
    std::vector<std::string> chemins;
    while (e->Suivant()) chemins.push_back(e->Courant().Nom);
    EXPECT_EQ(chemins, (std::vector<std::string>{"a", "s.x", "s.y"}));
    EXPECT_FALSE(e->Suivant());
    TProprietes vide;
    EXPECT_FALSE(vide.CreerEnumerateur()->Suivant());
}

TEST(SauvegardeurXML, AllerRetour) {
    TProprietes p;
    p.Ajouter("debug", CreerValeurPropBooleen(false));
    p.Ajouter("xi.debugxi", CreerValeurPropBooleen(true));
    p.Ajouter("entier", CreerValeurPropEntier(-5));
    // The largest 32-bit unsigned value, which a signed conversion would not preserve.
    p.Ajouter("cardinal", CreerValeurPropCardinal(4294967295u));
    p.Ajouter("int64", CreerValeurPropInt64(-9000000000000ll));
    p.Ajouter("reel", CreerValeurPropExtended(0.1L));
    p.Ajouter("date", CreerValeurPropDateTime(39692.5));
    p.Ajouter("texte", CreerValeurPropChaine("\xE9t\xE9 & <hiver>"));
    p.Ajouter("vide", CreerValeurPropChaine(""));
    // Bits 1 to 3 and bit 255 are set, so both ends of the 32 bytes have to survive the trip.
    uint8_t ensemble[32] = {0x0E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80};
    p.AjouterEnsemble("ensemble", ensemble, 32);
    const uint8_t octets[] = {0x00, 0xFF, 0x10};
    p.AffecterValeur("blob", TValeurProp::CreateBlob(octets, 3), false);

    xmlDoc* doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    xmlNode* racine = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("Options"));
    xmlDocSetRootElement(doc, racine);
    TSauvegardeurXML::Sauver(p, racine);

    xmlChar* texte = nullptr;
    int taille = 0;
    xmlDocDumpMemoryEnc(doc, &texte, &taille, "UTF-8");
    std::string xml(reinterpret_cast<char*>(texte), static_cast<size_t>(taille));
    // The dump buffer belongs to libxml2 and is released with xmlFree, once its content has been
    // copied into the string.
    xmlFree(texte);
    EXPECT_NE(xml.find("<Boolean nom=\"debug\" val=\"0\"/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Proprietes nom=\"xi\"><Boolean nom=\"debugxi\" val=\"-1\"/></Proprietes>"),
              std::string::npos);
    EXPECT_NE(xml.find("<TDateTime nom=\"date\" val=\"39692.5\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<Blob nom=\"blob\">00FF10</Blob>"), std::string::npos);
    // The byte E9 becomes the UTF-8 pair C3 A9, and the markup characters are escaped.
    EXPECT_NE(xml.find("<String nom=\"texte\">\xC3\xA9t\xC3\xA9 &amp; &lt;hiver&gt;</String>"),
              std::string::npos);
    // Names in sorted order.
    EXPECT_LT(xml.find("nom=\"blob\""), xml.find("nom=\"cardinal\""));

    TProprietes relu;
    // An entry absent from the XML, to show that loading empties the tree first.
    relu.Ajouter("ancien", CreerValeurPropEntier(1));
    TSauvegardeurXML::Charger(relu, racine);
    EXPECT_FALSE(relu.Existe("ancien"));
    auto e = p.CreerEnumerateur();
    int n = 0;
    while (e->Suivant()) {
        TypeCoupleEnumere c = e->Courant();
        TypeValeurProp v;
        ASSERT_TRUE(relu.Chercher(c.Nom, v)) << c.Nom;
        EXPECT_EQ(v.Genre, c.Valeur.Genre) << c.Nom;
        // Decimal text may not restore every bit of an extended value, so "reel" is checked apart
        // with a margin of 1e-15.
        if (c.Valeur.Genre != tvExtended) {
            EXPECT_TRUE(SontValeursPropEgales(v, c.Valeur)) << c.Nom;
        }
        ++n;
    }
    // Ten top-level values plus xi.debugxi. The count also catches a walk that ends early and
    // would let the loop pass unnoticed.
    EXPECT_EQ(n, 11);
    EXPECT_NEAR(static_cast<double>(DonnerExtendedValeurProp([&] {
                    TypeValeurProp v;
                    relu.Lire("reel", v);
                    return v;
                }())),
                0.1, 1e-15);
    // The root node belongs to the document, so this comes after its last use.
    xmlFreeDoc(doc);
}

TEST(SauvegardeurXML, EntreesIncorrectes) {
    // Parses the text and loads it into p. The document is freed on both paths, and the exception
    // is passed on for the caller to check.
    auto charger = [](const std::string& xml, TProprietes& p) {
        xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, 0);
        ASSERT_NE(doc, nullptr);
        try {
            TSauvegardeurXML::Charger(p, xmlDocGetRootElement(doc));
        } catch (...) {
            xmlFreeDoc(doc);
            throw;
        }
        xmlFreeDoc(doc);
    };
    TProprietes p;
    EXPECT_THROW(charger("<O><Inconnu nom=\"a\"/></O>", p), EExceptionSauvegardeurXML);
    EXPECT_EQ(MessageDe([&] { charger("<O><Inconnu nom=\"a\"/></O>", p); }),
              "Tag de type inconnu : Inconnu");
    EXPECT_THROW(charger("<O><Integer nom=\"a\" val=\"1\"/><Integer nom=\"b\" val=\"x\"/></O>", p),
                 EConvertError);
    // Loading is not undone on failure: elements before the faulty one stay in the tree.
    EXPECT_EQ(p.DonnerEntier("a", 0), 1);  // read before the failure
    // The number does not fit in 32 bits and is refused, not truncated.
    EXPECT_THROW(charger("<O><Integer nom=\"a\" val=\"99999999999\"/></O>", p), EConvertError);
    EXPECT_THROW(charger("<O><Blob nom=\"a\">0G</Blob></O>", p), EConvertError);
    // "a" and "A" are the same name, so the second element is a duplicate.
    EXPECT_THROW(charger("<O><Integer nom=\"a\" val=\"1\"/><Integer nom=\"A\" val=\"2\"/></O>", p),
                 EStringListError);
    // A set text longer than 32 bytes is cut, never written past the set.
    charger("<O><Set nom=\"s\">" + std::string(80, 'F') + "</Set>\n<Boolean nom=\"b\" val=\"True\"/></O>", p);
    uint8_t s[32] = {};
    EXPECT_TRUE(p.LireEnsemble("s", s, 32));
    // 80 digits make 40 bytes, of which the first 32 are kept, so the last byte of the set is
    // full.
    EXPECT_EQ(s[31], 0xFF);
    // The word True is accepted as well as -1, and the line break between the elements is skipped.
    EXPECT_TRUE(p.DonnerBooleen("b", false));
}

TEST(EncodageSetOf, Textes) {
    TypeEnsembleOctets e{};
    e[0] = 0x2E;  // 1, 2, 3, 5
    EXPECT_EQ(TEncodageSetOf::EnsembleVersTexte(e), "[1..3,5]");
    EXPECT_EQ(TEncodageSetOf::EnsembleVersTexte(TypeEnsembleOctets{}), "[]");
    TypeEnsembleOctets bords{};
    bords[0] = 1;
    // Byte 31 starts at 248, so its top two bits are 254 and 255. Even a run of two is written as
    // a range.
    bords[31] = 0xC0;  // 0, 254, 255
    EXPECT_EQ(TEncodageSetOf::EnsembleVersTexte(bords), "[0,254..255]");
    TypeEnsembleOctets relu{};
    EXPECT_TRUE(TEncodageSetOf::TexteVersEnsemble(" [0,254..255] ", relu));
    EXPECT_EQ(relu, bords);
    // The set still holds 0, 254 and 255 from the previous call; parsing "[]" must clear it.
    EXPECT_TRUE(TEncodageSetOf::TexteVersEnsemble("[]", relu));
    EXPECT_EQ(relu, TypeEnsembleOctets{});
    EXPECT_FALSE(TEncodageSetOf::TexteVersEnsemble("[1..x]", relu));
    EXPECT_FALSE(TEncodageSetOf::TexteVersEnsemble("1,2", relu));
    EXPECT_FALSE(TEncodageSetOf::TexteVersEnsemble("[1..2..3]", relu));
    // A reversed range is valid text that adds nothing, unlike the malformed texts above, which
    // return false.
    EXPECT_TRUE(TEncodageSetOf::TexteVersEnsemble("[3..1]", relu));
    EXPECT_EQ(relu, TypeEnsembleOctets{});
    std::vector<std::string> parties;
    TEncodageSetOf::Decouper(" a , b ,c ", ",", parties);
    // Leading spaces are dropped from each part, but those before a separator stay; the space at
    // the very end of the text is gone.
    EXPECT_EQ(parties, (std::vector<std::string>{"a ", "b ", "c"}));
}

}  // namespace
}  // namespace korvale
