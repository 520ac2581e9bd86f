// The byte scan that bounds an XML document before a parser reads it: each bound and each
// refused declaration named with its figure, element and line; what comments, processing
// instructions, quoted values and a document type hold never hides markup after them; the same
// answer whatever pieces the bytes come in.
#include <gtest/gtest.h>

#include <string>

#include "foundation/text/BornesXml.h"

namespace korvale {
namespace {

// The refusal of `texte` under `limites` ("" when taken), given whole, then byte by byte.
std::string Refus(const TLimitesXml& limites, const std::string& texte, std::string* parOctets = nullptr) {
  TBornesXml entier(limites);
  entier.Ajouter(texte);
  if (parOctets) {
    TBornesXml morceaux(limites);
    for (char c : texte) morceaux.Ajouter(std::string_view(&c, 1));
    *parOctets = morceaux.Depassement();
  }
  return entier.Depassement();
}

TEST(BornesXml, EachRefusalNamesItsRuleFigureElementAndLine) {
  // 100 elements, 3 attributes on one element, 3 levels, 2 elements directly inside one.
  const TLimitesXml limites{100, 3, 3, 2};
  const TLimitesXml sansType{100, 3, 3, 2, true};
  struct Cas {
    const char* nom;
    std::string texte;
    std::string refus;
    TLimitesXml limites;
  };
  const Cas cas[] = {
      {"at every bound", "<R>\n<A x='1' y=\"2\" z='3'/><B><C><D/></C></B></R>", "", limites},
      {"attributes", "<R>\n<ELEVE\n a='1' b='2' c='3' d='4'/></R>", "plus de 3 attributs sur ELEVE \xE0 la ligne 3", limites},
      {"children", "<R><ELEVES><E/>\n<E/>\n<E/></ELEVES></R>", "plus de 2 \xE9l\xE9ments dans ELEVES \xE0 la ligne 3", limites},
      {"depth", "<A><B>\n<C><D>", "plus de 3 niveaux d'\xE9l\xE9ments \xE0 la ligne 2", limites},
      {"elements", "<R><A/><B/>\n<C/></R>", "plus de 3 \xE9l\xE9ments \xE0 la ligne 2", TLimitesXml{3, 0, 0, 0}},
      {"a long name is cut", "<" + std::string(100, 'N') + " a='1' b='2' c='3' d='4'/>",
       "plus de 3 attributs sur " + std::string(64, 'N') + " \xE0 la ligne 1", limites},
      // Attributes a document type declares are added to the elements they name, past the
      // counts: the declaration is refused, and so is any entity.
      {"attribute declaration", "<!DOCTYPE R [\n<!ELEMENT R ANY>\n<!ATTLIST R a CDATA 'v'>]><R/>",
       "d\xE9" "claration d'attributs (ATTLIST) refus\xE9" "e \xE0 la ligne 3", limites},
      {"entity declaration", "<!DOCTYPE R [<!ENTITY e 'v'>]><R>&e;</R>",
       "d\xE9" "claration d'entit\xE9 (ENTITY) refus\xE9" "e \xE0 la ligne 1", limites},
      {"parameter entity", "<!DOCTYPE R [<!ENTITY % p SYSTEM 'x.dtd'>%p;]><R/>",
       "d\xE9" "claration d'entit\xE9 (ENTITY) refus\xE9" "e \xE0 la ligne 1", limites},
      // What the subset's comments, instructions and quoted texts hold hides nothing after them.
      {"quotes inside a subset", "<!DOCTYPE R [<!-- ' \" <!ATTLIST --><?pi ' ?><!NOTATION n SYSTEM \"]>\">]>"
                                 "<R a='1' b='2' c='3' d='4'/>",
       "plus de 3 attributs sur R \xE0 la ligne 1", limites},
      {"a quote left open in a subset comment", "<!DOCTYPE R [<!-- ' -->]><R a='1' b='2' c='3' d='4'/>",
       "plus de 3 attributs sur R \xE0 la ligne 1", limites},
      {"a document type without a subset", "<!DOCTYPE R SYSTEM \"r.dtd\"><R/>", "", limites},
      {"any document type, where none is taken", "<?xml version=\"1.0\"?>\n<!DOCTYPE R><R/>",
       "d\xE9" "claration de type de document (DOCTYPE) refus\xE9" "e \xE0 la ligne 2", sansType},
      {"no document type, where none is taken", "<?xml version=\"1.0\"?><!-- <!DOCTYPE R> --><R/>", "", sansType},
      // Lines are counted in values, comments and sections too.
      {"lines everywhere", "<R a='\n\n'>\n<!--\n-->\n<![CDATA[\n]]><?p\n?><E b='1' c='2' d='3' e='4'/></R>",
       "plus de 3 attributs sur E \xE0 la ligne 8", limites},
      {"markup in comments, sections and values", "<R a=\"<E x='1' y='2' z='3' w='4'>\"><!-- <E/><E/><E/> -->"
                                                  "<![CDATA[<E/><E/><E/>]]></R>",
       "", limites},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::string parOctets;
    EXPECT_EQ(Refus(c.limites, c.texte, &parOctets), c.refus);
    EXPECT_EQ(parOctets, c.refus);
  }
}

TEST(BornesXml, ARefusalStandsForWhatFollowsAndGivesItsLineApart) {
  TBornesXml bornes(TLimitesXml{0, 1, 0, 0});
  EXPECT_TRUE(bornes.Ajouter("<R>\n"));
  EXPECT_EQ(bornes.LigneRefus(), 0u);
  EXPECT_FALSE(bornes.Ajouter("<A a='1' b='2'/>"));
  EXPECT_FALSE(bornes.Ajouter("</R>"));
  EXPECT_EQ(bornes.Raison(), "plus de 1 attributs sur A");
  EXPECT_EQ(bornes.LigneRefus(), 2u);
  // The bounds of a reader that knows none tighter: attributes and depth.
  EXPECT_EQ(Refus(LimitesXmlParDefaut, "<R" + std::string(" a='1'") + std::string(256 * 7, ' ') + "/>"), "");
  std::string attributs = "<R";
  for (int i = 0; i < 257; ++i) attributs += " a" + std::to_string(i) + "='1'";
  EXPECT_EQ(Refus(LimitesXmlParDefaut, attributs + "/>"), "plus de 256 attributs sur R \xE0 la ligne 1");
}

}  // namespace
}  // namespace korvale
