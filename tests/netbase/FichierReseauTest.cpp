/*
 * Opens, recreates and copies real files in temporary folders, then checks how a formatter class
 * is chosen from a file's first bytes or extension. A file stays held as long as its smart pointer
 * lives, so the scopes in these tests decide when a share is released and when written data can be
 * read back. Refusals show as exceptions, while version reading reports through its return code.
 * The formatter registry is shared by the process and searched in registration order, so its
 * fixture registers the two classes in a fixed order and removes them afterwards.
 */
#include "netbase/FichierReseau.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "FormatterEssai.h"
#include "foundation/objects/Fondation.h"
#include "netbase/NetFormatter.h"

namespace korvale {
namespace {

using essai::TDossierEssai;

using PFichier = std::unique_ptr<TFichierReseau, TLibererObjet>;

// The caller holds the file until the returned pointer is destroyed; a result that is not kept
// closes at the end of its statement. The existing content is kept, as recreation is not asked.
PFichier Ouvrir(const std::string& nom, uint8_t mode) {
  return PFichier(new TFichierReseau(nom, false, false, true, nullptr, mode));
}

void EcrireFichier(const std::string& nom, const std::string& contenu) {
  // The temporary stream is closed at the end of the statement, so the content is on file before
  // the next opening. An existing file is truncated.
  std::ofstream(nom, std::ios::binary) << contenu;
}

// Reads with a plain stream, outside the class under test. A file that cannot be opened gives an
// empty text.
std::string LireFichierReseau(const std::string& nom) {
  std::ifstream f(nom, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Share rules: a second opening while the first is held, as sharing violations were.
TEST(FichierReseau, ShareModesRefuseAsSharingViolations) {
  InitialiserFondation();
  TDossierEssai dossier("partage");
  const std::string nom = dossier / "base.KOR";
  EcrireFichier(nom, "abc");
  struct Cas {
    uint8_t premier, second;
    bool accepte;
  };
  // All sixteen pairs of modes 0 to 3, and the outcome does not depend on who came first. Mode 3
  // shares with nobody, mode 2 only with mode 1, and modes 0 and 1 share with themselves and each
  // other.
  const Cas cas[] = {
      {1, 1, true},  {1, 2, true},  {1, 3, false}, {1, 0, true},  {2, 1, true},  {2, 2, false},
      {2, 3, false}, {2, 0, false}, {3, 1, false}, {3, 2, false}, {3, 3, false}, {3, 0, false},
      {0, 1, true},  {0, 2, false}, {0, 3, false}, {0, 0, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.premier) + " puis " + std::to_string(c.second));
    // Held until the end of the iteration, so the second opening meets it and the next case starts
    // with a free file.
    PFichier premier = Ouvrir(nom, c.premier);
    if (c.accepte) {
      EXPECT_NO_THROW(Ouvrir(nom, c.second));
    } else {
      EXPECT_THROW(Ouvrir(nom, c.second), EFOpenError);
    }
  }
  // Once the holder closes, the file opens again in any mode.
  { PFichier exclusif = Ouvrir(nom, 3); }
  EXPECT_NO_THROW(Ouvrir(nom, 3));
  EXPECT_EQ(LireFichierReseau(nom), "abc");
}

TEST(FichierReseau, MissingFileWithoutCreationIsRefused) {
  InitialiserFondation();
  TDossierEssai dossier("absent");
  // Creation is not allowed here, which gives a creation error and not the opening error of a
  // share conflict; the folder must stay empty.
  EXPECT_THROW(TFichierReseau(dossier / "x.KOR", false, false, false, nullptr, 1), EFCreateError);
  EXPECT_EQ(dossier.NombreFichiers(), 0u);
}

// Makes an opening fail at the point where its formatter is built, to see what a recreation leaves
// behind.
TCustomFormatter* FabriqueQuiEchoue(TFlux*, bool) { throw EFOpenError("refus"); }

TEST(FichierReseau, RecreationKeepsOnlyTheNewFileOrPutsThePreviousBack) {
  InitialiserFondation();
  TDossierEssai dossier("recreation");
  const std::string nom = dossier / "base.KOR";
  EcrireFichier(nom, "ancien");
  {
    // The inner scope matters: the new content is checked only after this file is closed.
    PFichier f(new TFichierReseau(nom, false, true, true, nullptr, GOF_LectureEcriture));
    // The six bytes of "ancien" must not show through: the recreated file starts empty.
    EXPECT_EQ(f->DonnerFlux()->Taille(), 0);
    f->DonnerFlux()->Ecrire("neuf", 4);
  }
  EXPECT_EQ(dossier.NombreFichiers(), 1u);
  EXPECT_EQ(LireFichierReseau(nom), "neuf");
  // A failed recreation leaves the previous file under its name and nothing else.
  EXPECT_THROW(TFichierReseau(nom, false, true, true, &FabriqueQuiEchoue, GOF_LectureEcriture), EFOpenError);
  EXPECT_EQ(dossier.NombreFichiers(), 1u);
  // The content before the failed attempt was "neuf", so that is what must come back, and the
  // single file counted above rules out a leftover.
  EXPECT_EQ(LireFichierReseau(nom), "neuf");
}

TEST(FichierReseau, CopyTakesTheWholeSourceAndMemoryStreamsAreBorrowed) {
  InitialiserFondation();
  TDossierEssai dossier("copie");
  TFluxMemoire memoire(std::string("contenu"));
  {
    // Wraps a stream that lives on the stack, so the file object must not free it. Both files
    // close with this scope, before the copy is read.
    TFichierReseau source(&memoire, nullptr);
    PFichier copie(new TFichierReseau(source, nullptr, false, false, true, GOF_LectureEcriture, dossier / "c.KOR"));
  }
  EXPECT_EQ(memoire.Texte(), "contenu");  // still alive: not owned
  EXPECT_EQ(LireFichierReseau(dossier / "c.KOR"), "contenu");
}

// --- The formatter registry ---

class TFormatterA : public essai::TFormatterEssai {
  KORVALE_CLASSE(TFormatterA, essai::TFormatterEssai)
  using essai::TFormatterEssai::TFormatterEssai;
  // Hides the inherited check of the same name, so 0x5454 is not recognised by this class.
  // Signature 0 is also what empty and one-byte files give.
  static bool EstFormatFichier(uint16_t signature, const std::string&, TFlux&) { return signature == 0; }
  static bool EstFormatEcriture(TNetFichier&) { return false; }
};

class TFormatterB : public essai::TFormatterEssai {
  KORVALE_CLASSE(TFormatterB, essai::TFormatterEssai)
  using essai::TFormatterEssai::TFormatterEssai;
  // Either test is enough: the extension alone claims a file whose first word is unknown.
  static bool EstFormatFichier(uint16_t signature, const std::string& ext, TFlux&) {
    return signature == 0x4241 || ext == ".BBB";
  }
  static bool EstFormatEcriture(TNetFichier&) { return false; }
};

class RegistreFormatters : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserFondation();
    // The order counts: a file starting with two zero bytes and named .BBB suits both classes, and
    // the first registered gets it.
    TNetFormatter::EnregistrerClasse(ClasseNetFormatter<TFormatterA>());
    TNetFormatter::EnregistrerClasse(ClasseNetFormatter<TFormatterB>());
  }
  void TearDown() override {
    TNetFormatter::RetirerClasse(ClasseNetFormatter<TFormatterA>());
    TNetFormatter::RetirerClasse(ClasseNetFormatter<TFormatterB>());
  }
};

TEST_F(RegistreFormatters, RecognitionByFirstWordInRegistrationOrder) {
  struct Cas {
    std::string contenu, extension;
    const TClasseNetFormatter* attendu;
  };
  const Cas cas[] = {
      {"", ".X", ClasseNetFormatter<TFormatterA>()},        // empty: signature 0
      {"A", ".X", ClasseNetFormatter<TFormatterA>()},       // one byte: signature 0
      {"AB", ".X", ClasseNetFormatter<TFormatterB>()},      // 0x4241 little-endian
      {"ABCD", ".X", ClasseNetFormatter<TFormatterB>()},
      {"ZZ", ".X", nullptr},
      {"ZZ", ".BBB", ClasseNetFormatter<TFormatterB>()},    // by extension
      {std::string("\0\0", 2), ".BBB", ClasseNetFormatter<TFormatterA>()},  // first registered wins
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.contenu + c.extension);
    TFluxMemoire flux(c.contenu);
    // A position other than 0 shows that the search looks at the start of the stream whatever the
    // position, and puts it back afterwards.
    flux.DefinirPosition(1);
    EXPECT_EQ(TNetFormatter::ChercherClasseLecture(c.extension, flux), c.attendu);
    EXPECT_EQ(flux.Position(), 1);
  }
  // The count is one past the last index, and asking for it gives null.
  EXPECT_EQ(TNetFormatter::DonnerClasse(TNetFormatter::NombreClasses()), nullptr);
}

TEST_F(RegistreFormatters, VersionOfAFile) {
  TDossierEssai dossier("version");
  const TClasseNetFormatter* classe = ClasseNetFormatter<TFormatterA>();
  // Starts with non-zero values, as the class starts non-null, so that the checks prove a failed
  // read clears both.
  TypeVersion v{"x", 9, 9, 9, 9};
  EXPECT_EQ(TNetFormatter::LireVersionFichier(dossier / "absent.KOR", classe, v), -3);
  EXPECT_EQ(classe, nullptr);
  EXPECT_EQ(v.Majeur, 0u);
  EXPECT_EQ(v.Nom, "");
  EcrireFichier(dossier / "inconnu.KOR", "ZZZZ");
  // An unrecognised file also answers 1, so a caller has to test the class as well as the code.
  EXPECT_EQ(TNetFormatter::LireVersionFichier(dossier / "inconnu.KOR", classe, v), 1);
  EXPECT_EQ(classe, nullptr);
  std::string b("AB");
  // The two letters form the word 0x4241, and the three four-byte numbers after it are read as
  // major 7, minor 2 and revision 5 by the inherited version reader.
  for (uint32_t n : {7u, 2u, 5u}) b.append(reinterpret_cast<const char*>(&n), 4);
  EcrireFichier(dossier / "b.KOR", b);
  EXPECT_EQ(TNetFormatter::LireVersionFichier(dossier / "b.KOR", classe, v), 1);
  EXPECT_EQ(classe, ClasseNetFormatter<TFormatterB>());
  EXPECT_EQ(v.Majeur, 7u);
  EXPECT_EQ(v.Mineur, 2u);
  EXPECT_EQ(v.Revision, 5u);
  // A file held exclusively elsewhere cannot be read: -2.
  PFichier exclusif = Ouvrir(dossier / "b.KOR", GOF_LectureEcritureExclusive);
  // The exclusive holder above must still be alive here; it is released when the test ends.
  EXPECT_EQ(TNetFormatter::LireVersionFichier(dossier / "b.KOR", classe, v), -2);
}

}  // namespace
}  // namespace korvale
