// Texts from outside never crash the readers: random texts built from the characters the
// readers care about give a value or their error, nothing else.
#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <random>

#include "foundation/system/ConversionsTexte.h"
#include "foundation/system/CustomTime.h"
#include "foundation/system/Duree.h"
#include "foundation/system/Proprietes.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {
namespace {

// The length is drawn from 0 to longueurMax inclusive, so empty texts come up too. The alphabet
// must not be empty, since size() - 1 would wrap round and index far outside it.
std::string TexteAuHasard(std::mt19937& g, const std::string& alphabet, size_t longueurMax) {
    std::uniform_int_distribution<size_t> longueur(0, longueurMax);
    std::uniform_int_distribution<size_t> lettre(0, alphabet.size() - 1);
    std::string t(longueur(g), ' ');
    for (char& c : t) c = alphabet[lettre(g)];
    return t;
}

TEST(Robustesse, LecteursDeTextes) {
    // A fixed seed gives the same 20000 texts on each run, so a text printed by a failure comes up
    // again.
    std::mt19937 g(20081);
    // The NUL is added as a character of its own because building a std::string from a literal
    // stops at the first NUL.
    const std::string alphabet = std::string("0123456789hHmn ()+-.,:/[]x\xE9") + '\0';
    TFormateurDureeEnHeuresEtMinutes heures("h", "mn", " ");
    TFormateurDureePourDebogage debogage;
    for (int i = 0; i < 20000; ++i) {
        std::string t = TexteAuHasard(g, alphabet, 14);
        TypeDuree d = 0;
        auto e = heures.ChaineEnDuree(t, d);
        // A returned error and an undefined duration must go together: either one without the
        // other fails.
        EXPECT_EQ(e != nullptr, EstDureeIndefinie(d)) << t;
        e = debogage.ChaineEnDuree(t, d);
        try {
            // Only EConvertError is an accepted answer here; another exception type leaves the
            // loop and fails the test.
            TCustomTime::TexteVersMinutes(t);
        } catch (const EConvertError&) {
        }
        try {
            TexteVersDate(t, true);
        } catch (const EConvertError&) {
        }
        // The time checks get their own copy, so the readers below still see the text as it was
        // drawn.
        std::string saisie = t;
        TCustomTime::VerifierSaisieHeure(saisie, 'h');
        TCustomTime::EstSaisieHeureVide(saisie);
        TypeEnsembleOctets ensemble{};
        TEncodageSetOf::TexteVersEnsemble(t, ensemble);
        TypeDomaineHebdomadaire domaine;
        TexteBinaireVersDomaine(t, domaine);
    }
}

TEST(Robustesse, ArbresXmlQuelconques) {
    // Documents assembled from the tags and values the reader knows, in any order: each
    // loads or gives one of the reader's errors.
    std::mt19937 g(1166);
    const char* morceaux[] = {"<Integer nom=\"a\" val=\"1\"/>", "<Integer nom=\"b\" val=\"x\"/>",
                              "<Boolean nom=\"c\" val=\"-1\"/>", "<Set nom=\"d\">FFF</Set>",
                              "<Blob nom=\"e\">0</Blob>", "<Proprietes nom=\"f\">",
                              "</Proprietes>", "<String nom=\"g\"/>", "<Cardinal val=\"-1\"/>",
                              "<Extended nom=\"h\" val=\"1e400\"/>", "<X/>", "texte"};
    // Between 0 and 8 pieces are joined, so the root may be empty, and a Proprietes tag may be
    // opened without being closed.
    std::uniform_int_distribution<size_t> choix(0, std::size(morceaux) - 1), nombre(0, 8);
    for (int i = 0; i < 3000; ++i) {
        std::string xml = "<O>";
        for (size_t n = nombre(g); n > 0; --n) xml += morceaux[choix(g)];
        xml += "</O>";
        xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                    XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET);
        // Pieces that don't nest give no document at all, for example a lone closing tag; only
        // well-formed trees reach Charger.
        if (doc == nullptr) continue;
        TProprietes p;
        try {
            TSauvegardeurXML::Charger(p, xmlDocGetRootElement(doc));
        } catch (const EExceptionPropriete&) {
        } catch (const EConvertError&) {
        } catch (const EStringListError&) {
        }
        // The handlers above let the loop fall through to here, so each parsed tree is freed
        // whether or not Charger raised.
        xmlFreeDoc(doc);
    }
}

}  // namespace
}  // namespace korvale
