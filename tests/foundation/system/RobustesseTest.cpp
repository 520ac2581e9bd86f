// Texts from outside never crash the readers: random texts built from the characters the
// readers care about give a value or their error, nothing else.
#include <gtest/gtest.h>

#include <random>

#include "foundation/system/ConversionsTexte.h"
#include "foundation/system/CustomTime.h"
#include "foundation/system/Duree.h"
#include "foundation/system/Proprietes.h"
#include "platform/ExceptionsExecution.h"

namespace korvale {
namespace {

std::string TexteAuHasard(std::mt19937& g, const std::string& alphabet, size_t longueurMax) {
    std::uniform_int_distribution<size_t> longueur(0, longueurMax);
    std::uniform_int_distribution<size_t> lettre(0, alphabet.size() - 1);
    std::string t(longueur(g), ' ');
    for (char& c : t) c = alphabet[lettre(g)];
    return t;
}

TEST(Robustesse, LecteursDeTextes) {
    std::mt19937 g(20081);
    const std::string alphabet = std::string("0123456789hHmn ()+-.,:/[]x\xE9") + '\0';
    TFormateurDureeEnHeuresEtMinutes heures("h", "mn", " ");
    TFormateurDureePourDebogage debogage;
    for (int i = 0; i < 20000; ++i) {
        std::string t = TexteAuHasard(g, alphabet, 14);
        TypeDuree d = 0;
        auto e = heures.ChaineEnDuree(t, d);
        EXPECT_EQ(e != nullptr, EstDureeIndefinie(d)) << t;
        e = debogage.ChaineEnDuree(t, d);
        try {
            TCustomTime::TexteVersMinutes(t);
        } catch (const EConvertError&) {
        }
        try {
            TexteVersDate(t, true);
        } catch (const EConvertError&) {
        }
        std::string saisie = t;
        TCustomTime::VerifierSaisieHeure(saisie, 'h');
        TCustomTime::EstSaisieHeureVide(saisie);
        TypeEnsembleOctets ensemble{};
        TEncodageSetOf::TexteVersEnsemble(t, ensemble);
        TypeDomaineHebdomadaire domaine;
        TexteBinaireVersDomaine(t, domaine);
    }
}

}  // namespace
}  // namespace korvale
