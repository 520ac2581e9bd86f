/*
 * Checks how the teachers' copies are named, numbered, written to a folder, mailed and reported.
 * In the fixture, Professeur creates a teacher, Generer writes one copy with that teacher as the
 * current record, and Fichiers and Numero read back the folder and the stored number. Options, the
 * failure flag and the automatic-save hooks are shared by the process, so tests set them before a
 * run and put them back. Other tests drive a whole run through the folder window or probe a drive
 * root without the fixture.
 */
#include "exchange/bases/GenerationFichierProf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include "domain/reference/KorFamille.h"
#include "domain/reference/KorRelationFamille.h"
#include "domain/reference/KorSousFamille.h"
#include "domain/structure/KorProfesseur.h"
#include "messaging/mail/ParametresInternet.h"
#include "platform/BaseRegistre.h"
#include "tests/peers/PairDeTest.h"
#include "exchange/EchangesDeTest.h"
#include "exchange/bases/FicheTransfertClient.h"
#include "exchange/bases/FichierAppreciations.h"
#include "foundation/system/Registre.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "tests/domain/orientation/OrientationDeTest.h"

namespace korvale {
namespace {

TEST(NomCopieProfesseur, NumbersTakeTwoDigitsThenThreeAndNamesStayBare) {
  // Motif is the name with its number replaced by as many question marks, to find the teacher's
  // other copies: 99 gives two marks, 100 gives three. Short names carry no number, so name and
  // pattern are equal. In "a/../b" the four characters between the letters become four blanks, and
  // outer blanks are trimmed.
  const struct {
    const char* Professeur;
    uint32_t Numero;
    bool Courts;
    const char *Nom, *Motif;
  } cas[] = {
      {"DUPONT Jean", 5, false, "DUPONT Jean - Lycee - 05", "DUPONT Jean - Lycee - ??"},
      {"DUPONT Jean", 99, false, "DUPONT Jean - Lycee - 99", "DUPONT Jean - Lycee - ??"},
      {"DUPONT Jean", 100, false, "DUPONT Jean - Lycee - 100", "DUPONT Jean - Lycee - ???"},
      {"DUPONTJ", 7, true, "DUPONTJ", "DUPONTJ"},
      {"a/../b", 1, false, "a    b - Lycee - 01", "a    b - Lycee - ??"},
      {" ?*Du:pont ", 1, true, "Du pont", "Du pont"},
  };
  for (const auto& c : cas) {
    const TNomCopieProfesseur n = DonnerNomCopieProfesseur(c.Professeur, "Lycee.KOR", c.Numero, c.Courts);
    EXPECT_EQ(n.Nom, c.Nom) << c.Professeur << " " << c.Numero;
    EXPECT_EQ(n.Motif, c.Motif) << c.Professeur << " " << c.Numero;
  }
}

TEST(NomCopieProfesseur, AMessageIsKeptInTwoHalvesAndGivenBackWhole) {
  std::string texte(300, 'x');
  // A running alphabet rather than one repeated letter, so that a character lost at the cut or
  // halves joined in the wrong order would show. The 300 characters split into 255 and 45.
  for (size_t i = 0; i < texte.size(); ++i) texte[i] = char('a' + i % 26);
  TMessageEmailProfesseurs m;
  m.Definir(texte);
  EXPECT_EQ(m.Premier.size(), 255u);
  EXPECT_EQ(m.Second.size(), 45u);
  EXPECT_EQ(m.Texte(), texte);
}

class CopiesProfesseurs : public essai::OrientationDeTest {
 protected:
  void SetUp() override {
    OrientationDeTest::SetUp();
    std::filesystem::create_directory(Copies());
    // A mailing or numbering choice made by one test would otherwise change the copies of the
    // next.
    OptionsCopiesProfesseurs() = {};
    EchecGenerationCopies() = false;
  }
  std::string Copies() { return dossier / "copies"; }
  uint32_t Professeur(const std::string& nom, const std::string& prenom) {
    // Gives the record number, or 0 when the creation fails; it relies on the new teacher being
    // the current record.
    return CreerProfesseur(nom, prenom) ? TableProfesseur().NumeroCourant() : 0;
  }
  std::string Generer(uint32_t professeur) {
    std::string nom;
    // The generator takes no teacher argument: it works on the current record, which SurReference
    // sets for the time of the call. The comma keeps the name and still returns true to
    // SurReference.
    TableProfesseur().SurReference(professeur, [&] { return nom = GenererFichierProfesseur(Copies()), true; });
    return nom;
  }
  uint32_t Numero(uint32_t professeur) {
    // Zeroed first, so a teacher that cannot be copied reads as number 0 instead of stray memory.
    TArticleProfesseur a{};
    CopierArticleProfesseur(professeur, a);
    return a.NumeroFichierEnseignant;
  }
  std::vector<std::string> Fichiers() {
    std::vector<std::string> noms;
    for (const auto& e : std::filesystem::directory_iterator(Copies())) noms.push_back(e.path().filename().string());
    // The order in which a directory is listed is not specified, and the tests compare whole
    // lists.
    std::sort(noms.begin(), noms.end());
    return noms;
  }
  static void Ecrire(const std::string& chemin, const std::string& octets) {
    std::ofstream f(chemin, std::ios::binary);
    f << octets;
  }
  std::string Base() { return ParametresBase().NomBase.Lire().substr(0, ParametresBase().NomBase.Lire().find('.')); }
  class TReponses : public test::TMessagesEchanges {
   public:
    int32_t Afficher(const std::string& m, const std::string& t, int32_t g, uint32_t b) override {
      // The inherited method still runs so that the text is recorded in Messages; only the answer
      // is replaced here. A message with the low bit of its buttons set is answered by oui,
      // another one by OK.
      TMessagesEchanges::Afficher(m, t, g, b);
      return (b & 1) != 0 ? (oui ? reponseOui : 7) : reponseOk;
    }
    bool oui = false;
  } messages;
};

TEST_F(CopiesProfesseurs, ACopyIsWrittenInsideTheFolderUnderItsNextNumber) {
  const uint32_t p = Professeur("a/../b", "x");
  // The stored number is the last one used: from 99 the next copy is 100, which also moves the
  // name from two digits to three.
  ASSERT_TRUE(TableProfesseur().SurReference(p, [] { return ModifierNumeroFichierEnseignantProfesseur(99); }));
  const std::string nom = Generer(p);
  ASSERT_FALSE(nom.empty());
  EXPECT_EQ(Numero(p), 100u);
  EXPECT_EQ(nom.substr(nom.size() - 6), " - 100");
  EXPECT_EQ(Fichiers(), std::vector<std::string>{nom + ".qzt"});
  EXPECT_FALSE(EchecGenerationCopies());
  // Its header: the copy's word FFFF first.
  EXPECT_EQ(EstFichierProfesseurModifie(Copies() + "/" + nom + ".qzt"), TEtatCopieExistante::NonModifiee);
}

TEST_F(CopiesProfesseurs, ALockFileBlocksWritingAndAModifiedCopyAsksFirst) {
  // One teacher is followed through four refusals or warnings in a row, and each step depends on
  // the number and files left by the one before, so the steps cannot be reordered.
  const uint32_t p = Professeur("DUPONT", "Jean");
  const std::string nom = Generer(p);
  ASSERT_FALSE(nom.empty());
  ASSERT_EQ(Numero(p), 1u);
  // A lock of any number of the pattern: nothing written.
  Ecrire(Copies() + "/" + nom.substr(0, nom.size() - 2) + "07.sem", "");
  // The lock bears number 07, which is not the next one, and still stops the writing.
  EXPECT_EQ(Generer(p), "");
  // The first copy and the lock itself: the refused attempt added no file.
  EXPECT_EQ(Fichiers().size(), 2u);
  std::filesystem::remove(Copies() + "/" + nom.substr(0, nom.size() - 2) + "07.sem");
  // The latest copy (number 2 now) modified and not merged back: asked, and No keeps it.
  std::string octets(80, '\0');
  // The first two bytes mark the file as a copy, and the byte at 46 is set so that it counts as
  // modified.
  octets[0] = octets[1] = char(0xFF);
  octets[46] = 1;
  const std::string chemin = Copies() + "/" + nom.substr(0, nom.size() - 2) + "02.qzt";
  Ecrire(chemin, octets);
  // Emptied so that the single message expected below can only come from this attempt.
  messages.Messages.clear();
  messages.oui = false;
  EXPECT_EQ(Generer(p), "");
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].find("n'a pas \xE9t\xE9 r\xE9" "cup\xE9r\xE9" "e"), std::string::npos);
  EXPECT_EQ(Numero(p), 2u) << "nothing generated";
  messages.oui = true;
  const std::string suivante = Generer(p);
  // Accepting leaves the modified copy 02 in place and takes the following number.
  EXPECT_EQ(suivante.substr(suivante.size() - 2), "03");
  // A file there that is no copy: the copy is written, the run marked failed.
  octets[0] = 'X';
  Ecrire(Copies() + "/" + suivante + ".qzt", octets);
  // The name comes back empty although copy 04 is written, so an empty result does not prove that
  // no file was made; the flag tells the failure.
  EXPECT_EQ(Generer(p), "");
  EXPECT_TRUE(EchecGenerationCopies());
  EXPECT_TRUE(std::filesystem::exists(Copies() + "/" + nom.substr(0, nom.size() - 2) + "04.qzt"));
}

TEST_F(CopiesProfesseurs, RenumberingStartsEveryListedTeacherFromTheChosenNumber) {
  const uint32_t a = Professeur("ALBERT", "Paul"), b = Professeur("BERNARD", "Lise");
  // Different numbers at the start, 7 and 3, so that finding 1 for both shows the restart and not
  // an ordinary increment, which would give 8 and 4.
  ASSERT_TRUE(TableProfesseur().SurReference(a, [] { return ModifierNumeroFichierEnseignantProfesseur(7); }));
  ASSERT_TRUE(TableProfesseur().SurReference(b, [] { return ModifierNumeroFichierEnseignantProfesseur(3); }));
  OptionsCopiesProfesseurs().NumerotationAutomatique = false;
  OptionsCopiesProfesseurs().NumeroDepartCopies = 1;
  // Passed in reverse order on purpose: the names come back sorted.
  const std::vector<std::string> noms = GenererFichiersProfesseurs({b, a}, Copies());
  ASSERT_EQ(noms.size(), 2u);
  EXPECT_EQ(noms[0].substr(0, 6), "ALBERT") << "in the order of the names";
  EXPECT_EQ(Numero(a), 1u);
  EXPECT_EQ(Numero(b), 1u);
  for (const std::string& n : noms) EXPECT_EQ(n.substr(n.size() - 2), "01");
}

TEST_F(CopiesProfesseurs, ShortNamesOverwriteTheSameFile) {
  // With short names the file has no number in its name, so the second copy replaces the first
  // while the teacher's number still goes up to 2.
  ParametresBase().NomFichierDOS = 1;
  const uint32_t p = Professeur("DUPONT", "Jean");
  const std::string premier = Generer(p), second = Generer(p);
  ASSERT_FALSE(premier.empty());
  EXPECT_EQ(premier, second);
  EXPECT_EQ(Fichiers(), std::vector<std::string>{premier + ".qzt"});
  EXPECT_EQ(Numero(p), 2u);
}

TEST_F(CopiesProfesseurs, ASubFamilyGivesTheCopiesOfItsTeachers) {
  const uint32_t a = Professeur("ALBERT", "Paul"), b = Professeur("BERNARD", "Lise");
  Professeur("CHARLES", "Marc");  // not in the sub-family
  ASSERT_TRUE(CreerFamille(1, "Equipes"));
  // Uses the family just created as the current record, so nothing that moves TableFamille may
  // come between the two lines.
  ASSERT_TRUE(CreerSousFamille(TableFamille().NumeroCourant(), "Sciences"));
  const uint32_t sciences = TableSousFamille().NumeroCourant();
  for (uint32_t p : {a, b}) ASSERT_TRUE(CreerRelationFamille(sciences, p));
  const std::vector<std::string> noms = GenererFichiersProfesseursSousFamille(sciences, true, Copies());
  ASSERT_EQ(noms.size(), 2u);
  EXPECT_EQ(noms[0].substr(0, 6), "ALBERT");
  EXPECT_EQ(noms[1].substr(0, 7), "BERNARD");
  EXPECT_EQ(Fichiers().size(), 2u);
}

// The copy goes by mail to the teacher's address through the test SMTP peer: the typed message
// (longer than one half) whole in the body, the copy attached.
TEST_F(CopiesProfesseurs, ACopyIsMailedWithTheWholeMessage) {
  const std::string journal = dossier / "smtp.txt";
  essai::TPairDeTest pair("smtp_peer.py", std::vector<std::string>{journal});
  ASSERT_NE(pair.Port(), 0);
  // Points the registry at the test's folder; it must come before the settings are saved, or they
  // would be written elsewhere.
  DefinirRacineRegistre(dossier / "registre");
  TypeParametresInternet internet;
  internet.ParametresRenseignes = true;
  internet.NomRadirir = "127.0.0.1";
  // The peer's port is known only once it has started, hence the check on it above.
  internet.PortIpRadirir = pair.Port();
  internet.NomExpediteur = "Secretariat";
  internet.AdresseExpediteur = "secretariat@college.fr";
  ASSERT_TRUE(EnregistrerParametresInternet(internet, DonnerBaseRegistre()));
  const uint32_t p = Professeur("DUPONT", "Jean");
  ASSERT_TRUE(TableProfesseur().SurReference(p, [] { return ModifierEMailProfesseur("jean.dupont@college.fr", 1); }));
  std::string message;
  // Each turn adds ten characters: Mot, three digits, abc and a blank. Thirty turns give 300, past
  // the 255 that the first half holds, so both halves are needed to find the message again.
  for (int i = 0; i < 30; ++i) message += "Mot" + std::to_string(100 + i) + "abc ";  // 300 characters
  ASSERT_EQ(message.size(), 300u);
  OptionsCopiesProfesseurs().EnvoyerCopiesParEmail = true;
  OptionsCopiesProfesseurs().MessageEmailProfesseurs.Definir(message);
  const std::string nom = Generer(p);
  ASSERT_FALSE(nom.empty());
  EXPECT_FALSE(EchecGenerationCopies());
  std::string recu;
  std::ifstream f(journal);
  for (std::string l; std::getline(f, l);)
    if (l.rfind("LIGNE ", 0) == 0) {
      // Skips the word LIGNE and the field after it: the search for the blank starts at position
      // 6, and the text begins just after the blank found.
      std::string texte = l.substr(l.find(' ', 6) + 1);
      if (!texte.empty() && texte.back() == '=') texte.pop_back();  // a soft line break
      else texte += "\n";
      recu += texte;
    }
  // The paragraph is looked for in one piece, which works because the lines wrapped for the mail
  // were joined again above.
  EXPECT_NE(recu.find("<p>" + message + "</p>"), std::string::npos) << recu.substr(0, 2000);
  const size_t nomFichier = recu.find("filename=");
  ASSERT_NE(nomFichier, std::string::npos);
  // Zipped when the base asks for it, the zip gone after the sending.
  const std::string attendu = nom + (ParametresBase().CompresserFichierDeNotes != 0 ? ".zip" : ".qzt");
  // The 11 extra characters are filename= (9) and the two quotes.
  EXPECT_EQ(recu.substr(nomFichier, 11 + attendu.size()), "filename=\"" + attendu + "\"");
  EXPECT_EQ(Fichiers(), std::vector<std::string>{nom + ".qzt"});
}

// The folder as the folder dialog gives it (a separator at its end); the run shows the count, each
// teacher in name order as its copy is written, and ends its display before the last message.
TEST_F(CopiesProfesseurs, ARunShowsItsProgressAndWritesIntoAFolderGivenWithASeparator) {
  const uint32_t a = Professeur("ALBERT", "Paul"), b = Professeur("BERNARD", "Lise");
  std::vector<std::string> vu;
  TSuiviGenerationCopies suivi;
  suivi.Preparer = [&](int32_t n) { vu.push_back("preparer " + std::to_string(n)); };
  suivi.ProfesseurEnCours = [&](const std::string& nom) { vu.push_back(nom); };
  // Notes how many messages exist when the display ends; 0 proves that the final message comes
  // later.
  suivi.Terminer = [&] { vu.push_back("fin, messages " + std::to_string(messages.Messages.size())); };
  messages.Messages.clear();
  // The separator at the end must not double or spoil the paths, and the teachers are again given
  // out of order.
  const std::vector<std::string> noms = GenererFichiersProfesseurs({b, a}, Copies() + "/", suivi);
  ASSERT_EQ(noms.size(), 2u);
  EXPECT_EQ(Fichiers(), (std::vector<std::string>{noms[0] + ".qzt", noms[1] + ".qzt"}));
  EXPECT_EQ(vu, (std::vector<std::string>{"preparer 2", "ALBERT Paul", "BERNARD Lise", "fin, messages 0"}));
  EXPECT_EQ(messages.Messages.size(), 1u);  // the success, after the display ended
}

TEST(SauvegardeAutomatiqueCopies, ARunSuspendsTheSaveThatWasOnAndGivesItBack) {
  struct Cas {
    // The fields are: hooks installed, save on before, save on during the suspension, save on
    // after. A save already off is not switched on at the end, and without hooks nothing changes.
    bool installee, active, pendant, apres;
  } cas[] = {{true, true, false, true}, {true, false, false, false}, {false, true, true, true}};
  for (const Cas& c : cas) {
    bool active = c.active;
    SauvegardeAutomatique() = {};
    // The two functions hold a reference to the loop's own variable, so they are replaced on the
    // next turn and cleared after the loop.
    if (c.installee) SauvegardeAutomatique() = {[&] { return active; }, [&](bool v) { active = v; }};
    {
      // Suspends for the life of this object: the inner block ends it, and the state is given back
      // there.
      TSuspensionSauvegardeAutomatique suspension;
      EXPECT_EQ(active, c.pendant) << c.installee << c.active;
    }
    EXPECT_EQ(active, c.apres) << c.installee << c.active;
  }
  SauvegardeAutomatique() = {};
}

TEST(SondeLecteurAmovible, AWritableRootIsLeftAsItWasAndAnUnwritableOneRefuses) {
  const std::filesystem::path racine =
      std::filesystem::temp_directory_path() / ("korvale_sonde_" + std::to_string(::getpid()));
  std::filesystem::remove_all(racine);
  std::filesystem::create_directories(racine);
  EXPECT_TRUE(EssayerEcritureLecteur(racine.string()));
  EXPECT_FALSE(std::filesystem::exists(racine / "PFDIR"));
  // An empty folder left by an earlier probe goes; a user's file of that name stays.
  std::filesystem::create_directory(racine / "PFDIR");
  EXPECT_TRUE(EssayerEcritureLecteur(racine.string()));
  EXPECT_FALSE(std::filesystem::exists(racine / "PFDIR"));
  { std::ofstream(racine / "PFDIR") << "notes"; }
  // The probe succeeds even though its usual name is taken by a file, and it leaves that file
  // alone.
  EXPECT_TRUE(EssayerEcritureLecteur(racine.string()));
  EXPECT_TRUE(std::filesystem::is_regular_file(racine / "PFDIR"));
  // Nothing can be made under a root that is no folder.
  EXPECT_FALSE(EssayerEcritureLecteur((racine / "PFDIR").string()));
  std::filesystem::remove_all(racine);
}

// The whole run from the folder choice: the dialog opens on the folder kept from the last run,
// the automatic save is off for the run and back after, the folder chosen is kept, and the
// window is released.
TEST_F(CopiesProfesseurs, ARunAsksTheFolderKeepsItAndSuspendsTheAutomaticSave) {
  // Handed over by address below, so the product registry must be released at the end of the test,
  // while this object still exists.
  TBaseRegistre registre(dossier / "registre");
  InitialiserRegistreProduit([](TInfosProduit& i) { i.nom = "KORVALE Radirir", i.majeur = 10; }, 20, &registre);
  const std::string valeur = "Base g\xE9n\xE9ration professeur";
  // Plays the part of an earlier run, whose folder the window should offer.
  EcrireValeurSession(valeur, Copies());
  const uint32_t a = Professeur("ALBERT", "Paul");
  bool active = true;
  std::vector<bool> bascules;
  // Each switch is recorded as well as applied, so that the order, off then on, can be checked and
  // not just the final state.
  SauvegardeAutomatique() = {[&] { return active; }, [&](bool v) { bascules.push_back(active = v); }};
  TSessionHeadless s;
  // Queued before the run starts, because the call below blocks on the folder window until this
  // script answers it.
  s.script("dossier", [&](TSessionHeadless& x) {
    EXPECT_TRUE(bascules.empty());  // nothing suspended before the folder is chosen
    EXPECT_TRUE(std::filesystem::equivalent(x.find<TEdit>("Dossier").Text(), Copies()));
    x.click("ButtonAction");
  });
  const std::vector<std::string> noms = GenererCopiesProfesseurs({a}, false);
  EXPECT_EQ(s.pendingScripts(), 0u);
  ASSERT_EQ(noms.size(), 1u);
  EXPECT_EQ(Fichiers(), std::vector<std::string>{noms[0] + ".qzt"});
  EXPECT_EQ(bascules, (std::vector<bool>{false, true}));
  // The folder is kept with a separator at its end, as the window gives it, unlike the value
  // written above.
  EXPECT_EQ(std::filesystem::path(LireValeurSession(valeur)), std::filesystem::path(Copies() + "/"));
  EXPECT_EQ(FicheTransfertClient(), nullptr);
  // A cancel writes nothing and suspends nothing; a folder kept that is gone is not offered.
  bascules.clear();
  // This folder is never created, so the window must fall back on another one.
  EcrireValeurSession(valeur, dossier / "disparu");
  s.script("annuler", [&](TSessionHeadless& x) {
    EXPECT_NE(x.find<TEdit>("Dossier").Text().find(dossier.chemin.string()), std::string::npos);
    EXPECT_EQ(x.find<TEdit>("Dossier").Text().find("disparu"), std::string::npos);
    x.click("Cancel");
  });
  EXPECT_TRUE(GenererCopiesProfesseurs({a}, false).empty());
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(bascules.empty());
  EXPECT_EQ(FicheTransfertClient(), nullptr);  // released on that way out too
  EXPECT_EQ(Fichiers().size(), 1u);
  // These functions refer to local variables of the test and must be gone before it returns.
  SauvegardeAutomatique() = {};
  LibererRegistreProduit();
}

}  // namespace
}  // namespace korvale
