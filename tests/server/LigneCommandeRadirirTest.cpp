/*
 * Feeds argument lists to the command line parser and checks the request it returns, the service
 * account and the refusal text. A table covers the options, their values and their combinations,
 * and two further tests cover the numeric limits through both the parser and the function that
 * reads the number alone. The last test ties the usage text to the options and exit statuses. The
 * parser takes the program name as its first element, so each list starts with one.
 */
#include "server/LigneCommandeRadirir.h"

#include <gtest/gtest.h>

namespace korvale {
namespace {

using D = TDemandeLigneCommande;

// The rows show that the whole line is read before the answer is given: -h followed by an unknown
// option is refused, while valid options around a help request still give help. An option's value
// may not be empty or look like another option, so --donnees --port 0 is refused for --donnees and
// does not take --port as a folder.
TEST(LigneCommande, WhatTheLineAsksOrWhyItIsRefused) {
  // Among the port rows, 4294967376 is 2^32 + 80: a parser that wrapped at 32 bits would accept it
  // as port 80. The signed, spaced and hexadecimal forms are there because common number readers
  // accept them.
  struct Cas {
    std::vector<std::string> arguments;
    D demande;
    // Compared only when the line is accepted; refusal rows leave it empty.
    const char* utilisateur;
    const char* message;  // a part of the refusal
  } cas[] = {
      {{}, D::Executer, "korvale", ""},
      {{"--donnees", "/d", "--port", "0", "--port-udp", "0", "--adresse", "127.0.0.1", "--base", "B.KOR", "-svc"},
       D::Executer, "korvale", ""},
      {{"/SVC"}, D::Executer, "korvale", ""},
      {{"--help"}, D::Aide, "korvale", ""},
      {{"-h", "--frobnicate"}, D::Refus, "", "Option inconnue : --frobnicate"},
      {{"--donnees", "/d", "-h"}, D::Aide, "korvale", ""},
      {{"--frobnicate"}, D::Refus, "", "Option inconnue : --frobnicate"},
      {{"/tmp/x"}, D::Refus, "", "Argument inattendu : /tmp/x"},
      {{"svc"}, D::Refus, "", "Argument inattendu : svc"},
      {{"--donnees"}, D::Refus, "", "L'option --donnees attend une valeur"},
      {{"--donnees", ""}, D::Refus, "", "L'option --donnees attend une valeur"},
      {{"--donnees", "--port", "0"}, D::Refus, "", "L'option --donnees attend une valeur"},
      {{"--port", "-svc"}, D::Refus, "", "L'option --port attend une valeur"},
      // Ports: decimal digits only, at most 65535 (0: any free port).
      {{"--port", "1", "--port-udp", "65535"}, D::Executer, "korvale", ""},
      {{"--port", "abc"}, D::Refus, "", "Valeur invalide pour l'option --port : abc"},
      {{"--port", "70000"}, D::Refus, "", "Valeur invalide pour l'option --port : 70000"},
      {{"--port", "65536"}, D::Refus, "", "Valeur invalide pour l'option --port : 65536"},
      {{"--port-udp", "70000"}, D::Refus, "", "Valeur invalide pour l'option --port-udp : 70000"},
      {{"--port", "+80"}, D::Refus, "", "Valeur invalide pour l'option --port"},
      {{"--port", " 80"}, D::Refus, "", "Valeur invalide pour l'option --port"},
      {{"--port", "0x50"}, D::Refus, "", "Valeur invalide pour l'option --port"},
      {{"--port", "4294967376"}, D::Refus, "", "Valeur invalide pour l'option --port"},
      {{"--port", "80", "--help"}, D::Aide, "korvale", ""},
      {{"--port", "abc", "--help"}, D::Refus, "", "Valeur invalide pour l'option --port"},
      {{"--installer-service"}, D::InstallerService, "korvale", ""},
      {{"--installer-service", "ecole"}, D::InstallerService, "ecole", ""},
      // The option after it is no account name.
      {{"--installer-service", "--donnees", "/srv/k"}, D::InstallerService, "korvale", ""},
      {{"--installer-service", "-svc"}, D::InstallerService, "korvale", ""},
      {{"--installer-service", "Root;rm"}, D::Refus, "", "Nom de compte invalide"},
      {{"--installer-service", "a", "b"}, D::Refus, "", "Argument inattendu : b"},
      {{"--desinstaller-service"}, D::DesinstallerService, "korvale", ""},
      {{"--installer-service", "--desinstaller-service"}, D::Refus, "", "ne vont pas ensemble"},
  };
  for (const Cas& c : cas) {
    std::vector<std::string> a{"korvale-server"};
    a.insert(a.end(), c.arguments.begin(), c.arguments.end());
    std::string trace;
    // The trace names the command line in a failure report, since all rows share the same checks.
    for (const auto& x : c.arguments) trace += x + " ";
    SCOPED_TRACE(trace);
    const TLigneCommande l = AnalyserLigneCommande(a);
    EXPECT_EQ(l.Demande, c.demande);
    if (c.demande == D::Refus) {
      // A substring is enough, so a row may give just the part of the message that matters to it.
      EXPECT_NE(l.Message.find(c.message), std::string::npos) << l.Message;
    } else {
      EXPECT_EQ(l.Utilisateur, c.utilisateur);
    }
  }
  // The option that follows --installer-service must keep its own value as well as not becoming
  // the account name.
  EXPECT_EQ(AnalyserLigneCommande({"k", "--installer-service", "--donnees", "/srv/k"}).Donnees, "/srv/k");
}

TEST(LigneCommande, TheIdentificationLimitTakesDigitsFromOneToAMillion) {
  // Both ends of the range are included, and the parser and the reader must agree on each value.
  for (const char* bon : {"1", "60", "1000000"}) {
    EXPECT_EQ(AnalyserLigneCommande({"k", "--limite-identifications", bon}).Demande, D::Executer) << bon;
    EXPECT_EQ(LireLimiteIdentifications(bon), static_cast<uint32_t>(std::stoul(bon)));
  }
  // The list has a value just outside each end, signs, a leading space, trailing text and a number
  // too large for 32 bits.
  for (const char* mauvais : {"0", "1000001", "-5", "+5", "5x", " 5", "99999999999", "abc"}) {
    const TLigneCommande l = AnalyserLigneCommande({"k", "--limite-identifications", mauvais});
    EXPECT_EQ(l.Demande, D::Refus) << mauvais;
    EXPECT_NE(l.Message.find("--limite-identifications"), std::string::npos) << l.Message;
    // A refused text gives a result that tests false, so a caller can tell it from a number.
    EXPECT_FALSE(LireLimiteIdentifications(mauvais)) << mauvais;
  }
  EXPECT_NE(DonnerUsage("k").find("--limite-identifications N"), std::string::npos);
}

TEST(LigneCommande, TheDemonstrationSizeTakesDigitsFrom25To10000) {
  // 25 and 10000 are the ends of the accepted range.
  for (const char* bon : {"25", "250", "2500", "10000"}) {
    EXPECT_EQ(AnalyserLigneCommande({"k", "--demo", "--demo-eleves", bon}).Demande, D::Executer) << bon;
    EXPECT_EQ(LireElevesDemonstration(bon), static_cast<uint32_t>(std::stoul(bon)));
  }
  for (const char* mauvais : {"24", "0", "10001", "-250", "2 500", "2500x", ""}) {
    // --demo is left out here: a bad size is refused even without it.
    const TLigneCommande l = AnalyserLigneCommande({"k", "--demo-eleves", mauvais});
    EXPECT_EQ(l.Demande, D::Refus) << mauvais;
    EXPECT_NE(l.Message.find("--demo-eleves"), std::string::npos) << l.Message;
    EXPECT_FALSE(LireElevesDemonstration(mauvais)) << mauvais;
  }
  EXPECT_NE(DonnerUsage("k").find("--demo-eleves N"), std::string::npos);
}

TEST(LigneCommande, UsageNamesEveryOptionAndThePasswordLength) {
  const std::string u = DonnerUsage("korvale-server");
  // The usage line carries the program name that was passed in.
  EXPECT_EQ(u.rfind("Usage : korvale-server", 0), 0u);
  // Each option is searched with its value placeholder, so a changed placeholder fails here too.
  for (const char* o : {"--donnees DOSSIER", "--base FICHIER", "--adresse IP", "--port PORT", "--port-udp PORT", "-svc",
                        "--installer-service [COMPTE]", "--desinstaller-service", "--help"})
    EXPECT_NE(u.find(o), std::string::npos) << o;
  // Accented letters are single Latin-1 bytes in the usage text, so the expected strings spell
  // them as hex escapes.
  EXPECT_NE(u.find("de 8 \xE0 12 caract\xE8res"), std::string::npos);
  // Every exit status the program can end with is listed, the failed final save and the lost display included.
  for (const char* code : {"0 fin normale", "1 \xE9" "chec du d\xE9marrage", "2 ligne de commande", "3 derni\xE8re sauvegarde",
                           "4 affichage perdu"})
    EXPECT_NE(u.find(code), std::string::npos) << code;
}

}  // namespace
}  // namespace korvale
