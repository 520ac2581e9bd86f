/*
 * Reads typed values, record attributes and whole trees out of small XML documents and checks what
 * each reader answers when the input is absent, mistyped or out of form. The value tests wrap a
 * fragment in one root, then pass that root and a child's name to a reader, which answers nullopt
 * for a missing child. Another test rewrites numbers inside a parsed tree and reads them back
 * through the same readers. The refusal tests build the document directly, since its constructor
 * is what throws, and compare the whole message.
 */
#include "web/streams/XmlDonnees.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "domain/grades/KorNote.h"
#include "tests/LecteursHostilesDeTest.h"

namespace korvale::web {
namespace {

// A document of value elements under one root.
struct Document {
  // The added root lets a test list several sibling elements and still have a well-formed
  // document.
  explicit Document(const std::string& corps) : doc("<R>" + corps + "</R>") {}
  TElementXml racine() const { return doc.Racine(); }
  TDocumentXml doc;
};

TEST(XmlDonnees, AValueOfAnotherTypeOrWithoutTypeReadsEmptyAndAnAbsentOneFails) {
  // The T attribute gives the value's type, and each reader accepts its own: 1 for integers, 2 for
  // booleans, 3 for strings, 14 for octets.
  const Document d(
      "<Entier T=\"1\">42</Entier><EntierTexte T=\"3\">42</EntierTexte><SansType>42</SansType>"
      "<Vrai T=\"2\">true</Vrai><Un T=\"2\">1</Un><Non T=\"2\">oui</Non><VraiEntier T=\"1\">1</VraiEntier>"
      "<Chaine T=\"3\">\xE9t\xE9</Chaine><ChaineEntier T=\"1\">abc</ChaineEntier>"
      "<PasNombre T=\"1\">12a</PasNombre><Octet T=\"14\">300</Octet>");
  const TElementXml r = d.racine();
  EXPECT_EQ(LireEntier(r, "Entier"), 42u);
  EXPECT_EQ(LireEntier(r, "EntierTexte"), 0u);  // present, of another type: empty
  EXPECT_EQ(LireEntier(r, "SansType"), 0u);     // no "T": type 0
  // The whole text must be a number: "12a" gives 0, not the 12 it starts with.
  EXPECT_EQ(LireEntier(r, "PasNombre"), 0u);
  EXPECT_EQ(LireEntier(r, "Absent"), std::nullopt);
  EXPECT_EQ(LireBooleen(r, "Vrai"), true);
  EXPECT_EQ(LireBooleen(r, "Un"), true);
  EXPECT_EQ(LireBooleen(r, "Non"), false);
  // The type is checked as well as the text: the same "1" is true under type 2 and false under
  // type 1.
  EXPECT_EQ(LireBooleen(r, "VraiEntier"), false);
  EXPECT_EQ(LireBooleen(r, "Absent"), std::nullopt);
  EXPECT_EQ(LireChaine(r, "Chaine"), std::string("\xE9t\xE9"));  // back in Windows-1252
  EXPECT_EQ(LireChaine(r, "ChaineEntier"), std::string());
  EXPECT_EQ(LireChaine(r, "SansType"), std::string());
  // An octet out of range keeps its low byte: 300 is 0x12C, so 0x2C, or 44, is read.
  EXPECT_EQ(LireOctet(r, "Octet"), uint8_t(300 & 0xFF));
}

TEST(XmlDonnees, GradesDatesSetsAndLineEndsReadByTheirOwnRules) {
  const Document d(
      "<Note T=\"10\">12,5</Note><Vide T=\"10\"></Vide><Faux T=\"10\">5;5</Faux>"
      "<Date T=\"7\">05/03/2026 14:30:15</Date><DatePoints T=\"7\">5.3.2026</DatePoints>"
      "<DateFausse T=\"7\">31/02/2026</DateFausse><Ensemble T=\"8\">0101</Ensemble>"
      "<Lignes T=\"3\">a&#13;&#10;b&#13;c&#10;d</Lignes>");
  const TElementXml r = d.racine();
  EXPECT_EQ(LireNote(r, "Note"), TexteVersNote("12,5"));
  EXPECT_EQ(LireNote(r, "Vide"), NOTE_AUCUNE);
  // An empty grade is a value of its own, but a text that is no grade answers nullopt, just as a
  // missing element would.
  EXPECT_EQ(LireNote(r, "Faux"), std::nullopt);
  // The day comes first, so 05/03 is 5 March. Date and time add up to one number, and a text
  // without a time gives the date alone.
  EXPECT_EQ(LireDateHeure(r, "Date"), EncoderDate(2026, 3, 5) + EncoderHeure(14, 30, 15, 0));
  EXPECT_EQ(LireDateHeure(r, "DatePoints"), EncoderDate(2026, 3, 5));
  // A day the month does not have is refused, not carried over into March.
  EXPECT_EQ(LireDateHeure(r, "DateFausse"), std::nullopt);
  // The first character stands for bit 1, not bit 0: in "0101" the second and fourth characters
  // are set, giving bits 2 and 4.
  EXPECT_EQ(LireEnsemble(r, "Ensemble"), (uint64_t{1} << 2) | (uint64_t{1} << 4));
  // CR LF stays one line end, while a lone CR or LF becomes CR LF. The input uses character
  // references because an XML parser turns literal line ends into LF before any reader sees them.
  EXPECT_EQ(LireChaine(r, "Lignes"), std::string("a\r\nb\r\nc\r\nd"));
}

TEST(XmlDonnees, RecordAttributesReadWithTheirDefaults) {
  const Document d(
      "<A N=\"7\" E=\"2\" G=\"3\" L=\"x&#10;y\"/><B E=\"4\"/><C E=\"0\"/><D N=\"abc\"/><E N=\"4294967295\"/>");
  const TElementXml r = d.racine();
  EXPECT_EQ(LireNumero(r, "A"), 7);
  EXPECT_EQ(LireEtat(r, "A"), 2);
  EXPECT_EQ(LireGenre(r, "A"), 3);
  EXPECT_EQ(LireLibelle(r, "A"), std::string("x\r\ny"));
  EXPECT_EQ(LireEtat(r, "B"), 0);  // no action
  EXPECT_EQ(LireEtat(r, "C"), 0);
  // A missing attribute on an existing element gives 0; only a missing element gives nullopt.
  EXPECT_EQ(LireNumero(r, "B"), 0);   // absent attribute
  EXPECT_EQ(LireNumero(r, "D"), 0);   // not a number
  EXPECT_EQ(LireNumero(r, "E"), -1);  // 64-bit conversion kept as 32 bits
  EXPECT_EQ(LireNumero(r, "Absent"), std::nullopt);
}

TEST(XmlDonnees, TemporaryNumbersAreReplacedEverywhereBelowTheParentTheLastPairWinning) {
  TDocumentXml doc("<R><L><A N=\"-1\"><B N=\"-1\"/><C N=\"-2\"/></A><D N=\"5\"/></L></R>");
  // The search returns a const node, but the replacement writes into the tree, hence the cast.
  xmlNode* liste = const_cast<xmlNode*>(ChercherNoeudXml(doc.Racine(), "L"));
  TCorrespondances vide;
  vide.RemplacerNumeros(liste);
  // This pointer is taken before the second replacement and still used after it, so numbers must
  // be changed in place, without rebuilding the nodes.
  const TElementXml a = ChercherNoeudXml(liste, "A");
  EXPECT_EQ(LireNumero(a), -1);
  EXPECT_EQ(LireNumero(a, "B"), -1);

  TCorrespondances c;
  // Two pairs for -1: the later one, 101, must reach both A and its child B, whatever their depth.
  // D's 5 has no pair and stays.
  c.Ajouter(-1, 100);
  c.Ajouter(-1, 101);
  c.Ajouter(-2, 200);
  c.RemplacerNumeros(liste);
  EXPECT_EQ(LireNumero(a), 101);
  EXPECT_EQ(LireNumero(a, "B"), 101);
  EXPECT_EQ(LireNumero(a, "C"), 200);
  EXPECT_EQ(LireNumero(liste, "D"), 5);
}

TEST(XmlDonnees, DocumentsWithATypeDeclarationOrThatDoNotParseAreRefusedSayingWhy) {
  // The literals are split after \xE9 because a hex escape takes in every hex digit that follows:
  // the "c" of "claration" and the final "e" would otherwise become part of it.
  const std::string doctype = "Document XML refus\xE9 : d\xE9" "claration de type de document (DOCTYPE) refus\xE9" "e \xE0 la ligne ";
  const std::pair<std::string, std::string> cas[] = {
      {"<!DOCTYPE R [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><R>&b;</R>", doctype + "1"},
      {"<!DOCTYPE R SYSTEM \"file:///etc/passwd\"><R/>", doctype + "1"},
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE R [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><R>&x;</R>", doctype + "2"},
      {"<R>\n<A></R>", "Document XML refus\xE9 : mal form\xE9 \xE0 la ligne 2, colonne 8"},
      {"", "Document XML refus\xE9 : mal form\xE9 \xE0 la ligne 1, colonne 1"},
      {std::string(TailleMaximaleDocumentXml + 1, ' '), "Document XML refus\xE9 : plus de 16 Mio"},
  };
  for (const auto& [texte, refus] : cas) {
    // The trace is cut to 80 characters because one case is longer than 16 MiB.
    SCOPED_TRACE(texte.substr(0, 80));
    try {
      TDocumentXml document(texte);
      ADD_FAILURE() << "taken";
    } catch (const EExceptionDocumentXml& e) {
      EXPECT_EQ(e.Message(), refus);
    }
  }
}

TEST(XmlDonnees, ADocumentHoldingMoreThanARequestIsRefusedBeforeItIsParsed) {
  // The names a0, a1 and so on all differ, so a refusal can only come from their number, not from
  // a duplicate.
  const auto attributs = [](int n) {
    std::string t = "<R><A";
    for (int i = 0; i < n; ++i) t += " a" + std::to_string(i) + "=\"1\"";
    return t + "/></R>";
  };
  // The root counts too: 499,999 elements inside it make exactly the 500,000 allowed.
  const auto elements = [](int n) {
    std::string t = "<R>";
    for (int i = 0; i < n; ++i) t += "<A/>";
    return t + "</R>";
  };
  // The outermost A is the root, so n is the exact depth of the document.
  const auto niveaux = [](int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += "<A>";
    for (int i = 0; i < n; ++i) t += "</A>";
    return t;
  };
  struct Cas {
    const char* nom;
    std::string texte;
    std::string refus;  // "" when taken
  };
  const std::string attributs64 = "plus de 64 attributs sur A \xE0 la ligne 1";
  const std::string niveaux64 = "plus de 64 niveaux d'\xE9l\xE9ments \xE0 la ligne 1";
  const std::string doctype = "d\xE9" "claration de type de document (DOCTYPE) refus\xE9" "e \xE0 la ligne 1";
  const Cas cas[] = {
      // One element of 200,000 attributes (2.3 MB): minutes of the parser's duplicate check.
      {"200,000 attributes", attributs(200'000), attributs64},
      {"65 attributes", attributs(65), attributs64},
      {"64 attributes", attributs(64), ""},
      {"600,000 elements", elements(600'000), "plus de 500000 \xE9l\xE9ments \xE0 la ligne 1"},
      {"499,999 elements and the root", elements(499'999), ""},
      {"10,000 levels", niveaux(10'000), niveaux64},
      {"65 levels", niveaux(65), niveaux64},
      {"64 levels", niveaux(64), ""},
      // Attributes a document type defaults: 54.8 s for 3.5 MB when the parser read them.
      {"200,000 declared defaults", essai::DefautsAttributsXml("R", "A", 200'000, false) + attributs(1), doctype},
      {"200,000 defaults in one declaration", essai::DefautsAttributsXml("R", "A", 200'000, true) + attributs(1), doctype},
      // What comments, CDATA sections and quoted values hold counts for nothing.
      {"markup in comments, CDATA and values",
       "<R a=\"b='1' c='2' />\"><!-- <A x=\"1\"> --><![CDATA[<A y=\"2\">]]><?pi <A>?>" + attributs(64) + "</R>", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // The texts were all built with the table above, so the time measured from here leaves out
    // their construction.
    const auto debut = essai::TempsProcesseurFil();
    if (!c.refus.empty()) {
      try {
        TDocumentXml document(c.texte);
        ADD_FAILURE() << "taken";
      } catch (const EExceptionDocumentXml& e) {
        EXPECT_EQ(e.Message(), "Document XML refus\xE9 : " + c.refus);
      }
      // Refused by the scan, before the parser spends anything.
      EXPECT_LT(essai::TempsProcesseurFil() - debut, std::chrono::milliseconds(100));
    } else {
      EXPECT_NO_THROW(TDocumentXml{c.texte});
    }
  }
}

TEST(XmlDonnees, WalksStopOnTheFirstNonZeroAnswerAndCountOnlyNamedElements) {
  const Document d("<X/>texte<Y/><X/><X/>");
  EXPECT_EQ(CompterNoeudsXml(d.racine(), "X"), 3);
  EXPECT_EQ(CompterNoeudsXml(d.racine(), {}), 4);
  std::vector<int32_t> rangs;
  // The callback records the rank, then answers 9 on the second X, which ends the walk before the
  // third and becomes its result. Ranks count matching elements only: the Y in between does not
  // make the second X rank 2.
  EXPECT_EQ(ParcourirNoeudsXml(d.racine(), "X", [&](TElementXml, int32_t rang) { return rangs.push_back(rang), rang == 1 ? 9 : 0; }), 9);
  EXPECT_EQ(rangs, (std::vector<int32_t>{0, 1}));
  // With no parent the callback is not called, otherwise its 1 would come back.
  EXPECT_EQ(ParcourirNoeudsXml(nullptr, "X", [](TElementXml, int32_t) { return 1; }), 0);
}

}  // namespace
}  // namespace korvale::web
