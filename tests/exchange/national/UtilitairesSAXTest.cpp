/*
 * Checks the SAX reader through small documents, most of them written to a test folder. A reader
 * is obtained by vendor name, given a content handler and sometimes an error handler, and then run
 * on a file or a text. The handlers record what reaches them, so the tests can compare events,
 * texts and error messages. Other tests look up a file's root element, which needs no handler and
 * answers an empty name when there is none to give.
 */
#include "exchange/national/UtilitairesSAX.h"

#include <chrono>
#include <fstream>

#include <gtest/gtest.h>

#include "exchange/EchangesDeTest.h"
#include "tests/LecteursHostilesDeTest.h"

namespace korvale {
namespace {

using test::TDossierEchanges;

// Writes every event it receives, one line each.
class TJournalSaxEssai : public TTraitementSax {
 public:
  void DebutElement(const std::string& uri, const std::string& nomLocal, const std::string& nomQualifie,
                    const TAttributsSax& attributs) override {
    TTraitementSax::DebutElement(uri, nomLocal, nomQualifie, attributs);
    std::string ligne = "<" + nomLocal;
    // Attributes follow the name as " name=value", so an element reads like "<b x=1 y=2".
    for (const TAttributSax& a : attributs) ligne += " " + a.NomLocal + "=" + a.Valeur;
    Lignes.push_back(ligne);
  }
  void FinElement(const std::string& uri, const std::string& nomLocal, const std::string& nomQualifie) override {
    TTraitementSax::FinElement(uri, nomLocal, nomQualifie);
    Lignes.push_back("/" + nomLocal);
  }
  // SAX may deliver one run of text in several calls, so the pieces are joined.
  void Caracteres(const std::string& texte) override { Texte += texte; }
  std::vector<std::string> Lignes;
  // Text is kept apart from Lignes: its position among the elements is not recorded.
  std::string Texte;
};

class UtilitairesSAXTest : public ::testing::Test {
 protected:
  // Binary mode keeps the bytes exactly as given, which the encoding cases need. The stream is a
  // temporary, closed at the end of its statement, so the file is complete when its path is
  // returned. Writing the same name again replaces the content.
  std::string Ecrire(const std::string& nom, const std::string& contenu) {
    const std::string chemin = dossier_ / nom;
    std::ofstream(chemin, std::ios::binary) << contenu;
    return chemin;
  }
  TDossierEchanges dossier_;
};

TEST_F(UtilitairesSAXTest, CountsElementsAndAttributes) {
  std::string erreur;
  auto lecteur = TUtilitairesSAX::DonnerLecteurXML("MSXML", erreur);
  ASSERT_TRUE(lecteur);
  TPossede<TCompteurNoeuds> compteur(Creer<TCompteurNoeuds>());
  lecteur->DefinirGestionnaireContenu(compteur.get());
  lecteur->Analyser(Ecrire("a.xml", "<a><b x=\"1\" y=\"2\"/><c>texte</c></a>"));
  // Three elements and two attributes make 5; the text "texte" doesn't count.
  EXPECT_EQ(compteur->Total, 5);
  // Back to 0 because every opened element was closed.
  EXPECT_EQ(compteur->Profondeur, 0);
}

TEST_F(UtilitairesSAXTest, OnlyTheGenericVendorIsInstalled) {
  std::string erreur;
  EXPECT_FALSE(TUtilitairesSAX::DonnerLecteurXML("MSXML60", erreur));
  EXPECT_EQ(erreur, "MSXML60 n'est pas install\xE9");
  EXPECT_TRUE(TUtilitairesSAX::DonnerLecteurXML("MSXML", erreur));
  // A successful request clears the message left by the failed one.
  EXPECT_EQ(erreur, "");
}

TEST_F(UtilitairesSAXTest, RootNameIsTheFirstElementOrEmpty) {
  struct TCasRacine {
    const char* contenu;
    const char* racine;
  };
  // The first document never closes its root, yet the name is found: the first opening tag is
  // enough. The second shows that the prefix is dropped. A name starting with a digit isn't valid
  // XML and gives an empty root, as does an empty file.
  const std::vector<TCasRacine> cas = {
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- export -->\n<BEE_ELEVES VERSION=\"1\"><PARAMETRES/>",
       "BEE_ELEVES"},
      {"<?xml version=\"1.0\"?><ns:STS_VAD xmlns:ns=\"urn:x\"/>", "STS_VAD"},
      {"<1BEE_ELEVES><PARAMETRES/></1BEE_ELEVES>", ""},
      {"", ""},
  };
  for (const TCasRacine& k : cas) {
    SCOPED_TRACE(k.contenu);
    // Starts non-empty to show that the call clears it, even when no root is found.
    std::string erreur = "x";
    EXPECT_EQ(TUtilitairesSAX::TrouverNoeudRacine(Ecrire("r.xml", k.contenu), erreur), k.racine);
    EXPECT_EQ(erreur, "");
  }
  std::string erreur = "x";
  // A missing file is answered like an empty one, with no message.
  EXPECT_EQ(TUtilitairesSAX::TrouverNoeudRacine(dossier_ / "absent.xml", erreur), "");
  EXPECT_EQ(erreur, "");
}

TEST_F(UtilitairesSAXTest, TextsReachTheHandlersInTheProgramsCodePage) {
  std::string erreur;
  auto lecteur = TUtilitairesSAX::DonnerLecteurXML("MSXML", erreur);
  TPossede<TJournalSaxEssai> journal(Creer<TJournalSaxEssai>());
  lecteur->DefinirGestionnaireContenu(journal.get());
  // The two UTF-8 bytes C3 A9 must arrive as the single byte E9. Entities, the character reference
  // 233 (E9 in hexadecimal) and the CDATA section all come through as ordinary text.
  lecteur->AnalyserTexte("<?xml version=\"1.0\" encoding=\"UTF-8\"?><\xC3\xA9l\xC3\xA8ve nom=\"Zo\xC3\xA9\">"
                         "&lt; &gt;&#233;<![CDATA[<b>]]></\xC3\xA9l\xC3\xA8ve>",
                         "t.xml");
  EXPECT_EQ(journal->Lignes, (std::vector<std::string>{"<\xE9l\xE8ve nom=Zo\xE9", "/\xE9l\xE8ve"}));
  EXPECT_EQ(journal->Texte, "< >\xE9<b>");
}

TEST_F(UtilitairesSAXTest, HostileDocumentsAreRefusedWithoutReadingOutsideSayingWhy) {
  const std::string secret = Ecrire("secret.txt", "SECRET");
  // If this DTD were read, the entity s would bring the content of secret.txt into the text, where
  // the search for SECRET would find it.
  const std::string dtd = Ecrire("externe.dtd", "<!ENTITY s SYSTEM \"" + secret + "\">");
  // The literals are split because a hexadecimal escape takes in all hex digits after it: the "c"
  // or "e" that follows E9 would become part of the number.
  const std::string entite = "d\xE9" "claration d'entit\xE9 (ENTITY) refus\xE9" "e \xE0 la ligne 1";
  struct TCasHostile {
    const char* nom;
    std::string contenu;
    std::string raison;
  };
  const std::vector<TCasHostile> cas = {
      {"billion laughs",
       "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">"
       "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;\">]><lolz>&lol3;</lolz>",
       entite},
      {"external entity", "<!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + secret + "\">]><a>&x;</a>", entite},
      {"file:///etc/passwd", "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>", entite},
      {"external DTD", "<!DOCTYPE a SYSTEM \"" + dtd + "\"><a>&s;</a>", "DTD externe " + dtd + " refus\xE9" "e \xE0 la ligne 1"},
      {"network DTD", "<!DOCTYPE a PUBLIC \"-//X//Y\" \"http://127.0.0.1:9/x.dtd\"><a/>",
       "DTD externe http://127.0.0.1:9/x.dtd refus\xE9" "e \xE0 la ligne 1"},
      {"parameter entity", "<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + dtd + "\"> %p;]><a>&s;</a>", entite},
      {"undeclared entity", "<a>\n&inconnue;</a>", "document mal form\xE9 \xE0 la ligne 2, colonne 11"},
      {"declared attributes", "<!DOCTYPE a [\n<!ATTLIST a x CDATA \"1\">]><a/>",
       "d\xE9" "claration d'attributs (ATTLIST) refus\xE9" "e \xE0 la ligne 2"},
  };
  std::string erreur;
  // One reader serves all the cases, so a refused document must leave it able to parse the next.
  auto lecteur = TUtilitairesSAX::DonnerLecteurXML("MSXML", erreur);
  for (const TCasHostile& k : cas) {
    SCOPED_TRACE(k.nom);
    TPossede<TJournalSaxEssai> journal(Creer<TJournalSaxEssai>());
    TPossede<TGestionnaireErreurSax> erreurs(Creer<TGestionnaireErreurSax>());
    lecteur->DefinirGestionnaireContenu(journal.get());
    lecteur->DefinirGestionnaireErreur(erreurs.get());
    try {
      lecteur->Analyser(Ecrire("h.xml", k.contenu));
      // Reached only if the document was accepted.
      ADD_FAILURE() << "taken";
    } catch (const ESAXParseException& e) {
      EXPECT_EQ(e.Message(), k.raison);
    }
    // The error is both thrown and handed to the error handler, with the same message. The
    // assertion guards the dereference on the next line.
    ASSERT_TRUE(erreurs->DerniereErreurFatale.has_value());
    EXPECT_EQ(erreurs->DerniereErreurFatale->Message(), k.raison);
    EXPECT_EQ(journal->Texte.find("SECRET"), std::string::npos);
    EXPECT_EQ(journal->Texte.find("lol"), std::string::npos);
    // "root:" would show that /etc/passwd had been read.
    EXPECT_EQ(journal->Texte.find("root:"), std::string::npos);
  }
}

TEST_F(UtilitairesSAXTest, AReaderWithoutBoundsOfItsOwnRefusesDefaultedAndCountlessAttributesAtOnce) {
  // The quick look at a file's root element sets no bounds: what a document type defaults, and
  // one element of 200,000 attributes, are refused by the scan before the parser's quadratic work.
  std::string attributs = "<BEE_ELEVES";
  for (int i = 0; i < 200'000; ++i) attributs += " a" + std::to_string(i) + "=\"1\"";
  attributs += "/>";
  for (const std::string& contenu :
       {essai::DefautsAttributsXml("BEE_ELEVES", "BEE_ELEVES", 200'000, false) + "<BEE_ELEVES/>",
        essai::DefautsAttributsXml("BEE_ELEVES", "BEE_ELEVES", 200'000, true) + "<BEE_ELEVES/>", attributs}) {
    const std::string chemin = Ecrire("r.xml", contenu);
    // Taken after the file is written, so the 100 ms limit covers the root lookup alone.
    const auto debut = essai::TempsProcesseurFil();
    std::string erreur;
    // A refusal shows here as an empty root name.
    EXPECT_EQ(TUtilitairesSAX::TrouverNoeudRacine(chemin, erreur), "");
    EXPECT_LT(essai::TempsProcesseurFil() - debut, std::chrono::milliseconds(100));
  }
}

TEST_F(UtilitairesSAXTest, HandlerExceptionStopsTheParseAndPassesOn) {
  class TRefusSaxEssai : public TTraitementSax {
   public:
    void DebutElement(const std::string& u, const std::string& n, const std::string& q,
                      const TAttributsSax& a) override {
      TTraitementSax::DebutElement(u, n, q, a);
      ++Vus;
      // Thrown after counting, so "b" itself is included in Vus.
      if (n == "b") throw Exception("refus");
    }
    int Vus = 0;
  };
  std::string erreur;
  auto lecteur = TUtilitairesSAX::DonnerLecteurXML("MSXML", erreur);
  TPossede<TRefusSaxEssai> refus(Creer<TRefusSaxEssai>());
  lecteur->DefinirGestionnaireContenu(refus.get());
  EXPECT_THROW(lecteur->AnalyserTexte("<a><b/><c/><d/></a>", "t.xml"), Exception);
  // "a" and "b" were seen; "c" and "d" must not be reported after the exception.
  EXPECT_EQ(refus->Vus, 2);
}

}  // namespace
}  // namespace korvale
